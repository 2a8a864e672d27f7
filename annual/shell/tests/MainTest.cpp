/*
 * Runs MAIN with different argument lists and checks what it opened, what it saved and which
 * folder it left current. The fixture puts a callback in place of the event loop; it copies the
 * state of the window and the document into members and then closes the set, so the assertions
 * made after MAIN read those copies. A second hook completes the new-set window without a user.
 * Tests that need an existing file first write one with zapiszZestaw, which leaves no set open
 * behind it.
 */
#include "annual/compose/OknoNowegoZestawu.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/MAIN.h"
#include "annual/shell/Okno.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// MAIN run in a folder of its own, with the user's folders there too; the
// window it shows is looked at in place of the event loop.
class Start : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        poprzedniKatalog = QDir::currentPath();
        QDir::setCurrent(katalog.path());
        // On Linux QStandardPaths takes its config and data locations from these variables, so
        // they have to be set before MAIN runs.
        qputenv("XDG_CONFIG_HOME", katalog.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", katalog.filePath(QStringLiteral("data")).toUtf8());
        ustawZamiastPetli([this](Okno &okno) {
            widoczne = okno.isVisible();
            tytul = okno.windowTitle();
            formularz = stanFormularzy().JestFormularz;
            zestaw = oAktywneZestawienie() != nullptr;
            // A missing path is recorded as an empty string, so plik.isEmpty() in a test means
            // that the set has no file of its own.
            plik = oSerializator().cPlik().value_or(QString());
            plikWL = oSerializator().cPlikAutoWL().value_or(QString());
            // The window goes when MAIN returns: the set goes with it.
            dialogi.answer(false);
            // The answer is queued before this call, because a question about the open set would
            // be asked while it runs.
            oSerializator().Zamknij();
        });
        // The wizard shows its first page (one person); the set files DSF-1.
        poprzedniPrzebieg = OknoNowegoZestawu::ustawPrzebieg([](OknoNowegoZestawu &k) {
            // The set is already the active one when this hook runs, so the flag goes straight
            // into it before koniec() ends the window.
            oAktywneZestawienie()->lDsf1[1] = true;
            k.koniec();
        });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must not stay installed once the fixture is
        // gone.
        ustawZamiastPetli(nullptr);
        OknoNowegoZestawu::ustawPrzebieg(std::move(poprzedniPrzebieg));
        // The current folder is left before the katalog member is destroyed, since its destructor
        // removes that folder.
        QDir::setCurrent(poprzedniKatalog);
    }
    // A saved set of one person filing DSF-1.
    QString zapiszZestaw(const QString &nazwa)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        z->lDsf1[1] = true;
        // The DSF-1 flag is set first, so that it is there when the forms are created.
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        stanFormularzy().JestFormularz = true;
        const QString sciezka = katalog.filePath(nazwa);
        EXPECT_TRUE(oSerializator().Zapisz(sciezka, true));
        // The shared state is emptied again. Otherwise a test could find this set still active and
        // pass without MAIN having opened the file.
        stanFormularzy().JestFormularz = false;
        oAktywneZestawienie().reset();
        oSerializator().Zamknij();
        return sciezka;
    }
    QStringList zapisaneWFirmie(const QString &firma) const
    {
        QStringList pliki;
        QDirIterator it(firma, {QStringLiteral("*.pit")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            pliki << QDir(firma).relativeFilePath(it.next());
        // Paths are relative to the firm's folder, so a test can check how they begin, for example
        // with "2024/Kalmir/".
        return pliki;
    }

    QTemporaryDir katalog;
    QString poprzedniKatalog;
    ScriptedDialogs dialogi;
    OknoNowegoZestawu::Przebieg poprzedniPrzebieg;
    bool widoczne = false;
    bool formularz = false;
    bool zestaw = false;
    QString tytul;
    QString plik;
    QString plikWL;
};

} // namespace

TEST_F(Start, WithoutArgumentsTheWindowWaitsWithNoSet)
{
    MAIN({});
    EXPECT_TRUE(widoczne);
    EXPECT_FALSE(zestaw);
    EXPECT_EQ(tytul, QStringLiteral("Kalmir 2024"));
}

TEST_F(Start, OneBareArgumentOpensThatFile)
{
    const QString sciezka = zapiszZestaw(QStringLiteral("zeznanie.pit"));
    MAIN({sciezka});
    EXPECT_TRUE(zestaw);
    EXPECT_TRUE(formularz) << "the set's main form is shown";
    EXPECT_EQ(plik, sciezka);
}

TEST_F(Start, TwoBareArgumentsAreTheProgramFolderAndTheFile)
{
    const QString sciezka = zapiszZestaw(QStringLiteral("zeznanie.pit"));
    QDir(katalog.path()).mkdir(QStringLiteral("program"));
    const QString program = katalog.filePath(QStringLiteral("program"));
    MAIN({program, sciezka});
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link. The file's path is absolute, so changing the folder does not affect it.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(program).canonicalPath());
    EXPECT_EQ(plik, sciezka);
}

TEST_F(Start, AHandOverCreatesAndSavesTheSetInTheFirmsYearFolder)
{
    QDir(katalog.path()).mkpath(QStringLiteral("firma/2024"));
    const QString firma = katalog.filePath(QStringLiteral("firma"));
    MAIN({"-f", firma, "-wluid", "17", "-wlwimie", "Jan", "-wlwnazwisko", "Kowalski", "-wlwnip", "1234563218",
          "-wlwpesel", "44051401359"});
    EXPECT_TRUE(formularz);
    EXPECT_TRUE(plik.isEmpty()) << "it lives only as the accounting program's copy";
    const QStringList zapisane = zapisaneWFirmie(firma);
    // A fatal check, because the lines below read zapisane[0].
    ASSERT_EQ(zapisane.size(), 1) << zapisane.join(' ').toStdString();
    EXPECT_TRUE(zapisane[0].startsWith(QStringLiteral("2024/Kalmir/"))) << zapisane[0].toStdString();
    EXPECT_EQ(QFileInfo(plikWL).canonicalFilePath(), QFileInfo(firma + "/" + zapisane[0]).canonicalFilePath());
}

TEST_F(Start, AHandOverWithAnExistingFileOpensTheFileAndAnEmptyIdCreatesNothing)
{
    QDir(katalog.path()).mkpath(QStringLiteral("firma/2024"));
    const QString firma = katalog.filePath(QStringLiteral("firma"));
    const QString sciezka = zapiszZestaw(QStringLiteral("zeznanie.pit"));
    // The id alone would create a set in the firm's folder; the file named last takes its place,
    // and that folder stays empty.
    MAIN({"-f", firma, "-wluid", "17", sciezka});
    EXPECT_EQ(plik, sciezka);
    EXPECT_TRUE(zapisaneWFirmie(firma).isEmpty());

    // A second run in the same test: the callback overwrites the recorded members, so zestaw now
    // describes this run. The firm's folder is still remembered although no set is created.
    MAIN({"-f", firma, "-wluid", ""});
    EXPECT_FALSE(zestaw);
    EXPECT_TRUE(zapisaneWFirmie(firma).isEmpty());
    EXPECT_EQ(cKatalogZDanymiFirmy(), firma);
}
