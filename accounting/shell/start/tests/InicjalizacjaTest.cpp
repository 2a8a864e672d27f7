/*
 * Checks how the initialisation finds its folders, makes and locks the firm's control table, and
 * takes its switches and services. The tests run the real start-up functions on the fixture's
 * folders, program() and korzen(), and then look at the publics, the files left behind or the
 * calls made; a refused start shows itself as a FatalExit whose text is compared. The lock
 * outlives a start, so a test that starts again in the same process first closes the tables to
 * release it.
 */
#include "StartTestu.h"

#include "accounting/shell/start/INICJALIZACJA.h"
#include "suite/functions/Registry.h"
#include "testsupport/ChildProcess.h"

#include <QFileInfo>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

void ustawArgumenty(const QStringList &argumenty)
{
    oApp() = std::make_shared<APLIKACJA>(wersjaProgramu());
    oApp()->aParametry = argumenty;
}

} // namespace

TEST_F(StartTest, AFreshInstallationGetsItsControlTableFromTheTemplateAndLocksIt)
{
    ustawArgumenty({});
    INICJALIZACJA(QString(), QString());
    const QString szablon = program() + QStringLiteral("/Rdzen/WL/Baza Danych/Szablon/Kontrola.dbf");
    ASSERT_TRUE(QFileInfo(szablon).isFile());
    auto wzor = dbf::DbfTable::open(szablon, {dbf::Share::Shared, true});
    ASSERT_TRUE(wzor) << wzor.error.toStdString();
    // Only the number of fields is compared; the template must have one for each entry of the
    // definition.
    EXPECT_EQ(wzor.table->fieldCount(), int(BlokadaKontroli::definicja().size()));
    wzor.table->close();
    EXPECT_TRUE(QFileInfo(korzen() + QStringLiteral("Kontrola.dbf")).isFile());
    EXPECT_TRUE(BlokadaKontroli::zalozona());
    for (const char *k : {"Dane", "Raporty", "Rdzen/WL/Ustawienia", "Uaktualnienie", "Biuro"})
        EXPECT_TRUE(QFileInfo(program() + QLatin1Char('/') + QString::fromLatin1(k)).isDir()) << k;
    EXPECT_EQ(publiczne().KatalogDanych, korzen() + QString::number(biezacyRok()) + QLatin1Char('/'));
}

TEST_F(StartTest, ASecondCopyOnTheSameFirmIsRefused)
{
    ustawArgumenty({});
    INICJALIZACJA(QString(), QString());
    ASSERT_TRUE(BlokadaKontroli::zalozona());
    // A second process takes its own handle: the byte-range locks of two
    // handles exclude each other as two processes' do.
    auto druga = dbf::DbfTable::open(korzen() + QStringLiteral("Kontrola.dbf"));
    ASSERT_TRUE(druga);
    // A wait of zero milliseconds asks once, so the held lock shows at once as a failure.
    EXPECT_FALSE(druga.table->lockFile(std::chrono::milliseconds(0)));
    druga.table->close();

    // The lock is this process's; a second copy sees it held.
    auto obca = dbf::DbfTable::open(korzen() + QStringLiteral("Kontrola.dbf"));
    ASSERT_TRUE(obca);
    // The order matters: the tables of this process must let go of the lock before obca can take
    // it and play the other copy.
    zamknijWszystkieTabele();
    ASSERT_TRUE(obca.table->lockFile(std::chrono::milliseconds(0)));
    // The first pass has no Serwer file in the program folder, the second creates one; its mere
    // presence, with no content, selects the text that also names the server.
    for (const bool serwer : {false, true}) {
        if (serwer) {
            QFile s(program() + QStringLiteral("/Serwer"));
            ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        }
        ScriptedDialogs dialogi;
        ustawArgumenty({});
        try {
            INICJALIZACJA(QString(), QString());
            ADD_FAILURE() << "the second copy went on";
        } catch (const FatalExit &e) {
            EXPECT_EQ(e.text, serwer ? QStringLiteral("Program lub serwer aplikacji został już uruchomiony.")
                                     : QStringLiteral("Program został już uruchomiony."));
        }
        EXPECT_FALSE(BlokadaKontroli::zalozona());
    }
}

TEST_F(StartTest, TheNetworkVersionTakesNoLockAndMakesNoControlTable)
{
    ustawArgumenty({QStringLiteral("-n")});
    // The switch is only in the parameter list here and both arguments are empty, so the public is
    // set by hand.
    publiczne().wersjaSieciowa = true;
    INICJALIZACJA(QString(), QString());
    EXPECT_FALSE(BlokadaKontroli::zalozona());
    EXPECT_FALSE(QFileInfo::exists(korzen() + QStringLiteral("Kontrola.dbf")));
}

TEST_F(StartTest, AMissingControlTableWhoseTemplateCannotBeMadeIsFatal)
{
    // A file where the template's folder would be.
    QDir().mkpath(program() + QStringLiteral("/Rdzen/WL"));
    // An ordinary file under this name keeps a folder of the same name from being made, so no
    // template can be written below it.
    QFile zawada(program() + QStringLiteral("/Rdzen/WL/Baza Danych"));
    ASSERT_TRUE(zawada.open(QIODevice::WriteOnly));
    zawada.close();
    ustawArgumenty({});
    try {
        INICJALIZACJA(QString(), QString());
        ADD_FAILURE() << "started without a control table";
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.text, QStringLiteral("Program nie odnalazł pliku \"Kontrola\" w katalogu ") + korzen());
    }
}

TEST_F(StartTest, TheFolderRefreshKeepsTheYearPart)
{
    ZmiennePubliczne &p = publiczne();
    p.KatalogProgramu = QStringLiteral("/opt/wertola");
    p.KatalogKorzenia = QStringLiteral("/stary/Dane/");
    // The part of the data folder after the old root, here 2024/, is what must survive:
    // /stary/Dane/2024/ becomes /Dane/2024/ under the program folder.
    p.KatalogDanych = QStringLiteral("/stary/Dane/2024/");
    uslugiStartu().odswiezSciezkiBiura = [] {};
    p.gFirma.clear();
    // The office folder is made: point it where it may be.
    p.KatalogProgramu = program();
    ODSWIEZSCIEZKI();
    EXPECT_EQ(p.KatalogKorzenia, program() + QStringLiteral("/Dane/"));
    EXPECT_EQ(p.KatalogDanych, program() + QStringLiteral("/Dane/2024/"));
    EXPECT_EQ(p.KatalogRdzenia, program() + QStringLiteral("/Rdzen/WL/"));
    // Unlike the folders checked above, this one carries no slash at its end.
    EXPECT_EQ(p.KatalogBiura, program() + QStringLiteral("/Biuro"));
    EXPECT_TRUE(QFileInfo(p.KatalogBiura).isDir());

    // Before any year is known the data folder is the firm root.
    p.KatalogKorzenia.clear();
    p.KatalogDanych.clear();
    ODSWIEZSCIEZKI();
    EXPECT_EQ(p.KatalogDanych, p.KatalogKorzenia);
}

TEST_F(StartTest, TheNetworkVersionsFirmRootIsTheLoginsServerFolder)
{
    ZmiennePubliczne &p = publiczne();
    p.KatalogProgramu = program();
    p.wersjaSieciowa = true;
    // The root becomes this answer plus /Dane/, although KatalogProgramu still names the program
    // folder.
    uslugiStartu().serwerLogowania = [this] { return m_katalog.path() + QStringLiteral("/serwer"); };
    ODSWIEZSCIEZKI();
    EXPECT_EQ(p.KatalogKorzenia, m_katalog.path() + QStringLiteral("/serwer/Dane/"));
}

TEST_F(StartTest, TheProgramFolderComesFromTheRegistryWhenTheCurrentFolderHasNoProgram)
{
    // Taken out of the environment so that the folder must come from the search itself.
    qunsetenv("WERTOLA_KATALOG");
    const QString inny = m_katalog.path() + QStringLiteral("/gdzies");
    QDir().mkpath(inny);
    ASSERT_TRUE(QDir::setCurrent(inny));

    // Neither a registry value nor a program beside the executable: the
    // folders of the working folder.
    ustawArgumenty({});
    DEFINICJE();
    REJESTRUJ();
    EXPECT_EQ(publiczne().KatalogProgramu, inny);
    EXPECT_EQ(publiczne().KatalogKorzenia, inny + QStringLiteral("/Dane/"));

    ASSERT_TRUE(SETREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Wertola Borealii\\"),
                            QStringLiteral("InstPath"), program()));
    // The search is run again from the start, now with InstPath set; it also has to make the found
    // folder the current one.
    DEFINICJE();
    REJESTRUJ();
    EXPECT_EQ(publiczne().KatalogProgramu, program());
    EXPECT_EQ(QDir::currentPath(), program());
    EXPECT_EQ(publiczne().KatalogKorzenia, program() + QStringLiteral("/Dane/"));
    EXPECT_EQ(publiczne().KatalogRdzenia, program() + QStringLiteral("/Rdzen/WL/"));
}

TEST_F(StartTest, TheModulesVariablesAreMadeAtStart)
{
    ustawArgumenty({});
    QStringList uslugi;
    uslugiStartu().uslugaZewnetrzna = [&uslugi](const QString &u) { uslugi << u; };
    INICJALIZACJA(QString(), QString());
    // The modules in their order, the portal and e-invoice ones built in.
    const QStringList moduly = uslugi.filter(QStringLiteral(":inicjalizujZmienne"));
    // The filter kept the call order, so this comparison fails on a wrong order, a missing module
    // or a repeated one.
    EXPECT_EQ(moduly, (QStringList{QStringLiteral("ECOMMERCE:inicjalizujZmienne"),
                                   QStringLiteral("OCR:inicjalizujZmienne"),
                                   QStringLiteral("MAGAZYN:inicjalizujZmienne"),
                                   QStringLiteral("ROZLICZENIE:inicjalizujZmienne"),
                                   QStringLiteral("SENDMAIL:inicjalizujZmienne"),
                                   QStringLiteral("PLACE:inicjalizujZmienne")}));
}

TEST_F(StartTest, AnotherProcessHoldingTheFirmKeepsThisOneOff)
{
    // The firm root with its control table, as a first run leaves it.
    ustawArgumenty({});
    INICJALIZACJA(QString(), QString());
    // The first start leaves Kontrola.dbf in place; closing the tables frees its lock, which the
    // child is to take.
    zamknijWszystkieTabele();
    ASSERT_FALSE(BlokadaKontroli::zalozona());

    kl::test::Pipe gotowy;
    kl::test::Pipe koniec;
    // The child takes the lock, reports it through gotowy and holds it until a number arrives
    // through koniec. Each side closes the pipe ends it does not use, so that a receive can end if
    // the other process dies.
    const pid_t inny = kl::test::spawn([&] {
        gotowy.closeReader();
        koniec.closeWriter();
        const bool zalozona = BlokadaKontroli::zaloz() == BlokadaKontroli::Wynik::Zalozona;
        gotowy.send(zalozona ? 1 : 0);
        int64_t v = 0;
        koniec.receive(v);
        return zalozona ? 0 : 1;
    });
    gotowy.closeWriter();
    koniec.closeReader();
    int64_t zalozona = 0;
    // Waits for the report, so the start below cannot run before the child has the lock.
    ASSERT_TRUE(gotowy.receive(zalozona));
    ASSERT_EQ(zalozona, 1);

    ScriptedDialogs dialogi;
    ustawArgumenty({});
    QString tekst;
    try {
        INICJALIZACJA(QString(), QString());
    } catch (const FatalExit &e) {
        tekst = e.text;
    }
    // The child is released before the text is checked, and exitStatus then waits for its end, so
    // the next start finds no holder.
    koniec.send(1);
    EXPECT_EQ(kl::test::exitStatus(inny), 0);
    EXPECT_EQ(tekst, QStringLiteral("Program został już uruchomiony."));

    // Once the other has ended, the firm is free again.
    ustawArgumenty({});
    INICJALIZACJA(QString(), QString());
    EXPECT_TRUE(BlokadaKontroli::zalozona());
}

TEST_F(StartTest, WithoutTheRegistryValueTheProgramFolderIsTheExecutablesOwn)
{
    qunsetenv("WERTOLA_KATALOG");
    const QString inny = m_katalog.path() + QStringLiteral("/gdzies");
    QDir().mkpath(inny);
    ASSERT_TRUE(QDir::setCurrent(inny));
    // An empty file named wertola is enough to mark a folder as holding the program.
    QFile plik(program() + QStringLiteral("/wertola"));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    uslugiStartu().katalogWykonywalnego = [this] { return program(); };
    ustawArgumenty({});
    DEFINICJE();
    REJESTRUJ();
    EXPECT_EQ(publiczne().KatalogProgramu, program());
    EXPECT_EQ(QDir::currentPath(), program());

    // The current folder holding the program wins over both.
    QFile tu(inny + QStringLiteral("/wertola"));
    ASSERT_TRUE(tu.open(QIODevice::WriteOnly));
    tu.close();
    // REJESTRUJ moved the current folder to program(), so it has to be set back first.
    ASSERT_TRUE(QDir::setCurrent(inny));
    DEFINICJE();
    REJESTRUJ();
    EXPECT_EQ(publiczne().KatalogProgramu, inny);
}

TEST_F(StartTest, TheSwitchesOfTheInitialisationSetTheirPublics)
{
    ustawArgumenty({QStringLiteral("-t"), QStringLiteral("-i")});
    INICJALIZACJA(QStringLiteral("-t"), QStringLiteral("-i"));
    EXPECT_TRUE(publiczne().lTrybTestowania);
    EXPECT_TRUE(publiczne().lFirmaMozeBycIstniejacaLokalna);
    EXPECT_FALSE(DIAGNOSTYKA().wlaczona());
    EXPECT_TRUE(publiczne().gFirmaZrodloParametr.isEmpty());
    EXPECT_TRUE(publiczne().oInstrukcja.isObject());

    // Frees the lock of the first start before the second one asks for it.
    zamknijWszystkieTabele();
    ustawArgumenty({QStringLiteral("-f"), QStringLiteral("/srv/firma"), QStringLiteral("-d")});
    // Only the first two parameters are passed as arguments; -d is the third and reaches the
    // start-up through aParametry alone. Without -t the test mode goes back to false.
    INICJALIZACJA(QStringLiteral("-f"), QStringLiteral("/srv/firma"));
    EXPECT_FALSE(publiczne().lTrybTestowania);
    EXPECT_TRUE(DIAGNOSTYKA().wlaczona());
    EXPECT_EQ(publiczne().gFirmaZrodloParametr, QStringLiteral("/srv/firma"));
    EXPECT_TRUE(m_z.bylo(QStringLiteral("checkOut:/srv/firma")));
}
