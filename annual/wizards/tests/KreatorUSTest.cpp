/*
 * Drives the tax office wizard with simulated clicks and keys, and checks the office table it
 * reads. A test registers a callback that acts on the open window; constructing KreatorUS then
 * runs the wizard to its end, after which the test reads wpisano() and the office slot of both
 * persons in the set. The active set, the window hook and the dictionary folder are shared by the
 * whole process, so they have to be right before a run starts. Two tests without the fixture cover
 * the building of the KODUS table itself.
 */
#include "annual/engine/sections/KreatorUS.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/KreatorUSOkno.h"
#include "annual/wizards/Kreatory.h"
#include "annual/wizards/TabelaKODUS.h"
#include "annual/wizards/tests/FirmaTestowa.h"
#include "annual/wizards/tests/StronaKreatora.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/documents/SLOWNIK.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kliknij;
using kl::test::kliknijZaznaczenie;
using kl::test::linie;
using kl::test::pole;

namespace {

using Przebieg = kl::test::PrzebiegTestowy<KreatorUSOkno>;

// The office table is built from a code list in this folder. The setting is shared by the process,
// so a test that points it elsewhere sets it back to this one.
const QString schematy = QStringLiteral(KL_SHARED_DIR "/schemas");
// These are the first three rows of the list in stored order, so one Down key leads from the first
// name to the second, and row index 2 is the third.
const QString boleslawiec = QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU");
const QString bystrzyca = QStringLiteral("URZĄD SKARBOWY W BYSTRZYCY KŁODZKIEJ");
const QString dzierzoniow = QStringLiteral("URZĄD SKARBOWY W DZIERŻONIOWIE");

using Firma = kl::test::FirmaTestowa;

// A window without the field yields "<brak>", which matches no office name, so the comparison
// fails with a readable value instead of following a null pointer.
QString opis(KreatorUSOkno &k)
{
    auto *o = pole<POLEOPISU>(k, QStringLiteral("Opis"));
    return o ? o->toPlainText() : QStringLiteral("<brak>");
}

// The centre of row i (from 0) of the office list.
QPoint wiersz(KLProstaPrzegladarka *lista, int i)
{
    // With rows 18 high, row 2 gives 36 + 9, that is 45 below the top of the row area. The 20
    // keeps the point off the left edge.
    const QRect r = lista->obszarWierszy();
    return {r.left() + 20, r.top() + i * lista->wysokoscWiersza() + lista->wysokoscWiersza() / 2};
}

class KreatorUSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SLOWNIK::ustawKatalog(schematy);
        kl::test::przygotujOknoGlowne(okno);
        // The office wizard as the program installs it.
        OknaRoku okna;
        zainstalujKreatory(okna);
    }
    void TearDown() override
    {
        // The hook is static and would outlive this fixture, so it is emptied for the tests that
        // follow in the same process.
        KreatorUS::okno() = nullptr;
        kl::test::zamknijOknoGlowne();
    }

    // sklada is the filing mode: 1 for one person, 2 for joint and 3 for separate filing. Modes 2
    // and 3 give the spouse a DSF-1 too. Both persons start with a recognisable old office in slot
    // 2, so an unwanted write shows as clearly as a wanted one.
    std::shared_ptr<FormularzZestawienie> zestaw(int sklada)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = sklada;
        z->lDsf1[1] = true;
        z->lDsf1[2] = sklada != 1;
        z->aDaneOsobowe[1][2] = QStringLiteral("stary podatnika");
        z->aDaneOsobowe[2][2] = QStringLiteral("stary małżonka");
        // Called once the flags and data are in place. The caller and the global pointer then
        // share ownership, so a test can reset the global and still read the set.
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        return z;
    }

    Firma firma;
    ScriptedDialogs dialogi;
    QWidget okno;
};

} // namespace

TEST(TabelaKODUS, BuiltOnceFromTheOfficialListWholeAndKeptAfterwards)
{
    SLOWNIK::ustawKatalog(schematy);
    Firma f;
    QString blad;
    ASSERT_TRUE(kodus::zapewnij(&blad)) << blad.toStdString();
    const QString plik = f.firm().dbfPath(*TableDictionary::instance().find(u"KODUS"));
    EXPECT_TRUE(QFileInfo::exists(plik));
    EXPECT_TRUE(
        QDir(QFileInfo(plik).absolutePath()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KODUS")), 0);
    WorkArea *a = f.firm().areas().current();
    QMap<QString, QString> urzedy;
    // The map is keyed by code, so a repeated code would collapse into one entry: the 379 below
    // counts distinct codes, not rows.
    for (a->goTo(1); !a->eof(); a->skip(1))
        urzedy.insert(a->get(u"KOD").text().trimmed(), a->get(u"WARTOSC").text().trimmed());
    a->goTo(1);
    EXPECT_EQ(a->get(u"WARTOSC").text().trimmed(), boleslawiec);
    EXPECT_EQ(urzedy.size(), 379);
    EXPECT_EQ(urzedy.value(QStringLiteral("0202")), boleslawiec);
    EXPECT_EQ(urzedy.value(QStringLiteral("1435")),
              QStringLiteral("PIERWSZY URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"));
    EXPECT_EQ(urzedy.value(QStringLiteral("3021")), QStringLiteral("URZĄD SKARBOWY POZNAŃ-JEŻYCE"));
    EXPECT_EQ(urzedy.value(QStringLiteral("3220")), QStringLiteral("URZĄD SKARBOWY W WAŁCZU"));
    // A table that exists is the user's: it is not built again.
    ASSERT_TRUE(RECLOCK());
    a->put(u"WARTOSC", Value(QStringLiteral("ZMIENIONY")));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    ASSERT_TRUE(kodus::zapewnij());
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KODUS")), 0);
    // There is no goTo here: the area is read where it opens, which has to be the altered first
    // row. A rebuilt table would show the official name again.
    EXPECT_EQ(f.firm().areas().current()->get(u"WARTOSC").text().trimmed(), QStringLiteral("ZMIENIONY"));
    ZAMKNIJZBIOR();
}

TEST(TabelaKODUS, WithoutTheCodeListNothingIsWritten)
{
    QTemporaryDir pusty;
    SLOWNIK::ustawKatalog(pusty.path());
    Firma f;
    QString blad;
    EXPECT_FALSE(kodus::zapewnij(&blad));
    EXPECT_FALSE(blad.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.firm().dbfPath(kodus::definicja())));
    // Looking at the whole year folder also catches a partial or temporary file left under another
    // name.
    EXPECT_TRUE(QDir(f.folder() + QStringLiteral("/2024")).entryList(QDir::Files).isEmpty());
    // pusty is deleted when the test ends, so the shared setting must not keep its path.
    SLOWNIK::ustawKatalog(schematy);
}

TEST_F(KreatorUSTest, OnePersonTakesTheMarkedOfficeIntoTheTaxpayerAndTheFormOnScreen)
{
    auto z = zestaw(1);
    // Index 0 puts the taxpayer's DSF-1 on screen, so that the refresh of an open form can be
    // checked after the wizard.
    ASSERT_TRUE(rok2024::URUCHOMDSF1(0));
    bool przeszedl = false;
    // The callback comes first because the KreatorUS constructor below returns when the wizard is
    // closed. A failed ASSERT in here leaves just the lambda, hence the flag set at its end.
    Przebieg p([&](KreatorUSOkno &k) {
        EXPECT_EQ(k.title(), QStringLiteral("Kreator US"));
        EXPECT_EQ(k.okno()->size(), QSize(545, 450));
        EXPECT_EQ(k.naglowek(), QStringLiteral("Wybierz Urząd Skarbowy"));
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborUS"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Proszę wskazać Urząd Skarbowy")});
        EXPECT_FALSE(pole(k, QStringLiteral("DlaPodatnika")));
        EXPECT_FALSE(pole(k, QStringLiteral("DlaMalzonka")));
        auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaUS"));
        ASSERT_TRUE(lista);
        const int h = k.drawingArea()->height();
        // Positions are measured up from the bottom of the drawing area. In an area 400 high the
        // list would run from y 65 to y 345, which is 55 above the bottom.
        EXPECT_EQ(lista->geometry(), QRect(10, h - 55 - 280, 520, 280));
        EXPECT_EQ(pole(k, QStringLiteral("Opis"))->geometry(), QRect(10, h - 320 - 40, 500, 40));
        EXPECT_FALSE(pole(k, QStringLiteral("Opis"))->isEnabled());
        EXPECT_EQ(k.okno()->focusWidget(), lista);
        // The first row is taken before anything is done; the description
        // shows the name as stored, padded, and the trimmed name is written.
        EXPECT_EQ(opis(k).trimmed(), boleslawiec);
        EXPECT_TRUE(opis(k).startsWith(boleslawiec + QLatin1Char(' ')));
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(opis(k).trimmed(), bystrzyca);
        EXPECT_FALSE(kl::test::saveSnapshot(k.okno(), QStringLiteral("kreator_us")).isEmpty());
        // Button 2 goes forward, 1 goes back and 3 cancels.
        kliknij(k, 2);
        // Written: the wizard closes at once, with no closing page.
        EXPECT_EQ(k.okno(), nullptr);
        przeszedl = true;
    });
    KreatorUS us;
    EXPECT_TRUE(us.wpisano());
    EXPECT_TRUE(przeszedl);
    // Compared without trimming, so padding carried over from the table would fail here.
    EXPECT_EQ(z->aDaneOsobowe[1][2], bystrzyca);
    EXPECT_EQ(z->aDaneOsobowe[2][2], QStringLiteral("stary małżonka"));
    ASSERT_TRUE(oAktywnyFormularzDane());
    // Position 5 of the DSF-1 shows the office, so the write has to reach the open form and not
    // just the data of the set.
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(5), bystrzyca);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    EXPECT_EQ(QApplication::focusWidget(), &okno);
    kl::test::saveSnapshot(&okno, QStringLiteral("wizards/kreator-us-dsf1"));
}

TEST_F(KreatorUSTest, JointFilingTakesTheDoubleClickedOfficeForBoth)
{
    auto z = zestaw(2);
    ASSERT_TRUE(rok2024::URUCHOMDSF1(1));
    Przebieg p([&](KreatorUSOkno &k) {
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Proszę wskazać Urząd Skarbowy")});
        EXPECT_FALSE(pole(k, QStringLiteral("DlaPodatnika")));
        auto *lista = pole<KLProstaPrzegladarka>(k, QStringLiteral("ListaUS"));
        ASSERT_TRUE(lista);
        // A single click selects the row and leaves the window open; the double click that follows
        // also goes forward.
        QTest::mouseClick(lista, Qt::LeftButton, {}, wiersz(lista, 2));
        EXPECT_EQ(opis(k).trimmed(), dzierzoniow);
        // Choosing a row is pressing forward.
        QTest::mouseDClick(lista, Qt::LeftButton, {}, wiersz(lista, 2));
        EXPECT_EQ(k.okno(), nullptr);
    });
    KreatorUS us;
    EXPECT_TRUE(us.wpisano());
    EXPECT_EQ(z->aDaneOsobowe[1][2], dzierzoniow);
    EXPECT_EQ(z->aDaneOsobowe[2][2], dzierzoniow);
    // The spouse's DSF-1 is on screen and shows it.
    EXPECT_EQ(oAktywnyFormularzDane()->Pole(5), dzierzoniow);
}

TEST_F(KreatorUSTest, SeparateFilingWritesOnlyTheTickedPerson)
{
    auto z = zestaw(3);
    Przebieg p([&](KreatorUSOkno &k) {
        EXPECT_EQ(linie(k), QStringList{QStringLiteral("Proszę wskazać Urząd Skarbowy dla:")});
        auto *podatnik = pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaPodatnika"));
        auto *malzonek = pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka"));
        ASSERT_TRUE(podatnik && malzonek);
        EXPECT_EQ(podatnik->text(), QStringLiteral("dla Podatnika "));
        EXPECT_EQ(malzonek->text(), QStringLiteral("dla Małżonka "));
        EXPECT_TRUE(podatnik->isChecked());
        EXPECT_TRUE(malzonek->isChecked());
        const int h = k.drawingArea()->height();
        // The tick boxes take room above, so the list is 40 shorter than for one person (240
        // against 280) and the description sits 40 lower.
        EXPECT_EQ(podatnik->geometry().topLeft(), QPoint(10, h - 350 - podatnik->height()));
        EXPECT_EQ(pole(k, QStringLiteral("Opis"))->geometry(), QRect(10, h - 280 - 40, 500, 40));
        EXPECT_EQ(pole(k, QStringLiteral("ListaUS"))->geometry(), QRect(10, h - 55 - 240, 520, 240));
        kliknijZaznaczenie(podatnik);
        EXPECT_FALSE(podatnik->isChecked());
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
    });
    KreatorUS us;
    EXPECT_TRUE(us.wpisano());
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
    EXPECT_EQ(z->aDaneOsobowe[2][2], boleslawiec);
}

TEST_F(KreatorUSTest, NobodyTickedEndsOnItsPageAndBackStartsAfresh)
{
    auto z = zestaw(3);
    Przebieg p([&](KreatorUSOkno &k) {
        kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaPodatnika")));
        kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka")));
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("BrakDlaKogo"));
        EXPECT_EQ(linie(k), QStringList{QStringLiteral(
                                "Niestety, ale nie wskazano dla kogo ma być wpisany Urząd Skarbowy.")});
        // Going back starts the page anew instead of restoring what was left: both boxes are
        // ticked and the first row is selected. The boxes are therefore looked up again and
        // unticked once more.
        kliknij(k, 1);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("WyborUS"));
        EXPECT_TRUE(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaPodatnika"))->isChecked());
        EXPECT_TRUE(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka"))->isChecked());
        EXPECT_EQ(opis(k).trimmed(), boleslawiec);
        kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaPodatnika")));
        kliknijZaznaczenie(pole<POLEZAZNACZENIA>(k, QStringLiteral("DlaMalzonka")));
        kliknij(k, 2);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("BrakDlaKogo"));
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
    });
    KreatorUS us;
    EXPECT_FALSE(us.wpisano());
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
    EXPECT_EQ(z->aDaneOsobowe[2][2], QStringLiteral("stary małżonka"));
}

TEST_F(KreatorUSTest, CancelAndTheSetsThatOpenNothingChangeNothing)
{
    auto z = zestaw(2);
    bool otwarty = false;
    Przebieg p([&](KreatorUSOkno &k) {
        otwarty = true;
        // Moving the row first means there is a changed selection that cancelling has to drop.
        QTest::keyClick(pole(k, QStringLiteral("ListaUS")), Qt::Key_Down);
        kliknij(k, 3);
        EXPECT_EQ(k.okno(), nullptr);
    });
    EXPECT_FALSE(KreatorUS().wpisano());
    EXPECT_TRUE(otwarty);
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
    EXPECT_EQ(z->aDaneOsobowe[2][2], QStringLiteral("stary małżonka"));

    // A set already sent: no window, the office kept.
    otwarty = false;
    // A reference number in position 2 of the DSF-1 marks the set as sent. The next line confirms
    // it, so the refusal below has the intended cause.
    z->ZnajdzFormularz(1, QStringLiteral("DSF1"))->T(2, QStringLiteral("ab12cd34ef56"));
    ASSERT_TRUE(z->JestNumerReferencyjny());
    EXPECT_FALSE(KreatorUS().wpisano());
    EXPECT_FALSE(otwarty);
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));

    // No set: no window and no message.
    oAktywneZestawienie().reset();
    // Built directly, the window class has to refuse by itself, without KreatorUS in front of it.
    KreatorUSOkno bez;
    EXPECT_FALSE(bez.otwarty());
    EXPECT_FALSE(otwarty);
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(KreatorUSTest, WithoutAnOfficeListTheWizardSaysSoAndOpensNothing)
{
    const QString brak = QStringLiteral("Niestety, ale nie odnaleziono informacji o Urzędach Skarbowych.");
    QTemporaryDir pusty;
    // The firm is new and has no KODUS table yet, so an empty folder leaves nothing to build one
    // from.
    SLOWNIK::ustawKatalog(pusty.path());
    auto z = zestaw(1);
    bool otwarty = false;
    {
        Przebieg p([&](KreatorUSOkno &) { otwarty = true; });
        EXPECT_FALSE(KreatorUS().wpisano());
    }
    EXPECT_FALSE(otwarty);
    EXPECT_EQ(dialogi.texts(DialogKind::Notice), QStringList{brak});
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
    SLOWNIK::ustawKatalog(schematy);

    // The page that says so, should the list go while the window is open.
    Przebieg p([&](KreatorUSOkno &k) {
        k.BrakUS();
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("BrakUS"));
        EXPECT_EQ(linie(k), QStringList{brak});
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
    });
    EXPECT_FALSE(KreatorUS().wpisano());
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
}

TEST_F(KreatorUSTest, ASetClosedMeanwhileEndsOnTheFailurePage)
{
    auto z = zestaw(1);
    Przebieg p([&](KreatorUSOkno &k) {
        // z still owns the set, so the reset takes away the wizard's access and not the data. The
        // window is already open, so the loss is met at the moment of writing.
        oAktywneZestawienie().reset();
        kliknij(k, 2);
        EXPECT_EQ(k.oKrok().id(), QStringLiteral("Koniec"));
        EXPECT_EQ(linie(k),
                  QStringList{QStringLiteral(
                      "Nie udało się wprowadzić danych o Urzędzie Skarbowym do zestawienia formularzy.")});
        kliknij(k, 2);
        EXPECT_EQ(k.okno(), nullptr);
        oAktywneZestawienie() = z;
    });
    EXPECT_FALSE(KreatorUS().wpisano());
    EXPECT_EQ(z->aDaneOsobowe[1][2], QStringLiteral("stary podatnika"));
}
