/*
 * Tests KorektaZestawienia, called directly and through the ribbon's button, on a filed set with
 * one DSF-1 and one e-declaration. The tests script the answers to the questions and the path
 * returned by the save dialog, then check the file, the reference numbers, the e-declarations and
 * the accounting program's identifier. The serializer and its file chooser outlive a test, so the
 * fixture closes the set, clears the name and puts the former chooser back.
 */
#include "OknoTestowe.h"

#include "annual/document/Serializator.h"
#include "annual/forms/dsf1/EDeklaracjaDsf1.h"
#include "annual/shell/ribbon/KorektaZestawienia.h"
#include "basics/bridge/KLZestawFormularzy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kl;
using namespace kl::test;

namespace {

const QString kNotatka = QStringLiteral(
    "Jeżeli to konieczne pamiętaj o oznaczeniu celu złożenia deklaracji jako korekta zeznania.");

// A filed set with its DSF-1's e-declaration; the save dialog is recorded
// and answered with odpowiedz.
class Korekta : public Wstazka {
protected:
    void SetUp() override
    {
        // The base comes first: the profile and the window have to be there before a set is made.
        Wstazka::SetUp();
        // The chooser holds this, so TearDown has to put the former one back before the fixture is
        // destroyed.
        poprzedniWybor =
            Serializator::ustawWyborPliku([this](const QString &, const QString &proponowana, bool) {
                proponowane << proponowana;
                return odpowiedz;
            });
        ustaw(StanZestawu::Zlozony);
        // z and fd belong to the set made here. A test that calls ustaw again must go through
        // oAktywneZestawienie(), as z then still holds the former set.
        z = oAktywneZestawienie();
        fd = z->ZnajdzFormularz(1, QStringLiteral("DSF1"));
        // The e-declaration is given a plain pointer; fd keeps the form alive for the length of
        // the test.
        auto e = std::make_shared<EDeklaracjaDsf1>(fd.get());
        e->cNazwaID = fd->PobierzNazweIDEDeklaracji();
        z->aEDeklaracje.push_back(e);
        oSerializator().oDane->Nazwa = QStringLiteral("Zeznanie");
    }
    void TearDown() override
    {
        {
            // A question asked while the set closes gets a no from a script that lives only in
            // this block.
            ScriptedDialogs bezZapisu;
            bezZapisu.answer(false);
            oSerializator().Zamknij();
        }
        // The serializer is shared, so the name would otherwise carry over into the next test.
        oSerializator().oDane->Nazwa.clear();
        Serializator::ustawWyborPliku(poprzedniWybor);
        Wstazka::TearDown();
    }

    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> fd;
    QStringList proponowane;
    std::optional<QString> odpowiedz;
    QTemporaryDir katalog;
    Serializator::WyborPliku poprzedniWybor;
};

} // namespace

TEST_F(Korekta, WithoutAReadySetItFails)
{
    for (StanZestawu s : {StanZestawu::Brak, StanZestawu::Niezainicjalizowany}) {
        // A new script for each state, so the texts checked below belong to that state alone.
        ScriptedDialogs d;
        ustaw(s);
        EXPECT_FALSE(KorektaZestawienia()) << nazwaStanu(s);
        EXPECT_EQ(d.texts(DialogKind::Failure), QStringList({"Nie można dokonać korekty"}));
        EXPECT_TRUE(d.texts(DialogKind::Question).isEmpty());
    }
}

TEST_F(Korekta, DeclinedOrCancelledChangesNothing)
{
    dialogi.answer(false);
    EXPECT_FALSE(KorektaZestawienia());
    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              QStringList({"Czy chcesz rozpocząć proces tworzenia korekty zeznania?"}));
    EXPECT_TRUE(proponowane.isEmpty());

    // Now the question is accepted, but odpowiedz is still empty, so the save dialog counts as
    // cancelled. The reference number and the e-declaration must both survive that.
    dialogi.answer(true);
    EXPECT_FALSE(KorektaZestawienia());
    EXPECT_EQ(proponowane, QStringList({"Zeznanie - korekta"}));
    EXPECT_EQ(fd->Pole(2), QStringLiteral("8f2a77c1d0e94b3a"));
    EXPECT_EQ(z->aEDeklaracje.size(), 1u);
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
}

TEST_F(Korekta, ClickOnTheRibbonSavesUnderTheNewNameAndEmptiesTheReferenceNumbers)
{
    RIBBONBUTTON *b = okno->przycisk(QStringLiteral("Korekta"));
    ASSERT_TRUE(b->czyMoznaUzyc());
    z->cWLUID = QStringLiteral("WL-77_3");
    odpowiedz = katalog.filePath(QStringLiteral("zeznanie - korekta.pit"));
    dialogi.answer(true);
    // A real click, so the button's condition and its action are tested together with the
    // correction.
    QTest::mouseClick(b->widget(), Qt::LeftButton);

    EXPECT_TRUE(QFile::exists(*odpowiedz));
    EXPECT_EQ(oSerializator().cPlik(), odpowiedz);
    EXPECT_TRUE(fd->Pole(2).isEmpty());
    EXPECT_TRUE(fd->Pole(3).isEmpty());
    EXPECT_TRUE(z->aEDeklaracje.empty());
    EXPECT_EQ(z->cWLUID, QStringLiteral("WL-77_4"));
    // The save under the new name is quiet; the save after it is not.
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList({"Pomyślnie zapisano zestaw deklaracji podatkowych.", kNotatka}));
    // The set can be edited again, and its main form is on screen.
    EXPECT_FALSE(b->czyMoznaUzyc());
    EXPECT_TRUE(okno->przycisk(QStringLiteral("Dane osobowe"))->czyMoznaUzyc());
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_EQ(stanFormularzy().TypFormularza, 23);
}

// A number after the underscore goes up by one, so 3 becomes 4; an identifier without one gets
// "_1".
TEST_F(Korekta, TheAccountingProgramsIdentifierCountsOn)
{
    const struct {
        const char *przed;
        const char *po;
    } przypadki[] = {{"WL-77_3", "WL-77_4"}, {"WL-77", "WL-77_1"}, {"", ""}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.przed);
        // A finished correction empties the reference number, so each case starts from a newly
        // filed set.
        ustaw(StanZestawu::Zlozony);
        oAktywneZestawienie()->cWLUID = QString::fromUtf8(p.przed);
        odpowiedz = katalog.filePath(QStringLiteral("k.pit"));
        // The cases share one path; the file of the round before is removed so that each saves to
        // a path not yet taken.
        QFile::remove(*odpowiedz);
        dialogi.answer(true);
        EXPECT_TRUE(KorektaZestawienia());
        EXPECT_EQ(oAktywneZestawienie()->cWLUID, QString::fromUtf8(p.po));
    }
}

TEST_F(Korekta, ASetKeptOnlyForTheAccountingProgramSkipsTheDialog)
{
    // The accounting program's copy lies in the year's "Kalmir" folder under the data folder.
    // Identifier, data folder, year and the folder itself must therefore be in place before
    // ZapiszWL.
    z->cWLUID = QStringLiteral("WL-77_3");
    z->cWLKatalogDanych = katalog.path();
    z->cRok = QStringLiteral("2024");
    ASSERT_TRUE(QDir(katalog.path()).mkpath(QStringLiteral("2024/Kalmir")));
    ASSERT_TRUE(oSerializator().ZapiszWL());
    ASSERT_TRUE(oSerializator().czyTylkoWL());

    dialogi.answer(true);
    EXPECT_TRUE(KorektaZestawienia());
    // No name was asked for, and the set still has no file of its own; the correction went to the
    // accounting program's folder under the raised identifier.
    EXPECT_TRUE(proponowane.isEmpty());
    EXPECT_FALSE(oSerializator().cPlik());
    EXPECT_EQ(z->cWLUID, QStringLiteral("WL-77_4"));
    EXPECT_TRUE(fd->Pole(2).isEmpty());
    EXPECT_TRUE(QFile::exists(katalog.filePath(QStringLiteral("2024/Kalmir/WL-77_4 000.pit"))));
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList({kNotatka}));
}

TEST_F(Korekta, Programs2020To2023LeaveTheAccountingProgramsCopyAlone)
{
    // The profile is changed after SetUp has made the set, so the same filed set is now corrected
    // by the rules of 2022: the numbers are emptied, but the identifier stays at 3.
    instalujProfil(true, 2022);
    z->cWLUID = QStringLiteral("WL-77_3");
    odpowiedz = katalog.filePath(QStringLiteral("k.pit"));
    dialogi.answer(true);
    EXPECT_TRUE(KorektaZestawienia());
    EXPECT_EQ(proponowane, QStringList({"Zeznanie - korekta"}));
    EXPECT_EQ(z->cWLUID, QStringLiteral("WL-77_3"));
    EXPECT_TRUE(z->aEDeklaracje.empty());
    EXPECT_TRUE(fd->Pole(2).isEmpty());

    instalujProfil(true, 2019);
    EXPECT_FALSE(KorektaZestawienia());
}
