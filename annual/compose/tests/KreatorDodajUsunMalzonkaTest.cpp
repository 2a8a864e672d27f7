// The add/remove spouse wizard: the settlement type changed each way, and
// the forms' declarations kept in step with it across a save and a reopen.
#include "annual/compose/tests/PrzebiegTestowy.h"
#include "SkladNaEkranie.h"

#include "annual/compose/KreatorDodajUsunMalzonka.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/OknaSkladu.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

using Z = FormularzZestawienie;
using K = KreatorDodajUsunMalzonka;

using Przebieg = kl::test::PrzebiegTestowy<K>;

// Collects the texts of the labels the user can see, from top to bottom. Only direct children of
// the drawing area count, so a label inside a compound control is left out. The window must be on
// screen, because isVisible() is false for a child of a hidden window.
QStringList liniePokazane(const Kreator &k)
{
    QList<QLabel *> etykiety = k.drawingArea()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // Qt's y grows downwards, so ascending y is reading order. Two labels at the same height would
    // come in no fixed order.
    std::sort(etykiety.begin(), etykiety.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    QStringList linie;
    for (QLabel *l : etykiety)
        if (l->isVisible())
            linie << l->text();
    return linie;
}

// Gives null on a page without the list, so callers check the result before they use it.
QComboBox *lista(const K &k)
{
    return k.lista() ? k.lista()->widget() : nullptr;
}

// The type chosen with the keyboard, as the user moves through the list.
void wybierz(K &k, int typ)
{
    // Types count from 1 and list rows from 0, so type 4 is row 3. At most one of the two loops
    // runs, and none if the type is already current. The type must lie within the list: for type 5
    // the second loop would wait for row 4, which a list of four rows never reaches.
    QComboBox *c = lista(k);
    ASSERT_TRUE(c);
    while (c->currentIndex() > typ - 1)
        QTest::keyClick(c, Qt::Key_Up);
    while (c->currentIndex() < typ - 1)
        QTest::keyClick(c, Qt::Key_Down);
}

// Presses the second button. On the last page this closes the window, so callers must look at
// k.okno() before touching the page again.
void dalej(K &k)
{
    QTest::mouseClick(k.aPrzycisk(2), Qt::LeftButton);
}

// The captions are read once, before the tests start, and live as long as the program. The table
// of cases below can therefore hold references to them.
const QString t1 = K::typSposobuRozliczania(1);
const QString t2 = K::typSposobuRozliczania(2);
const QString t3 = K::typSposobuRozliczania(3);
const QString t4 = K::typSposobuRozliczania(4);

// A form whose second position has the spouse's column only jointly; the
// page fields after it move on by one. Position 3 holds the reference number.
void deklarujWspolnyFormularz(FormularzDane &fd)
{
    // With nSklada 2 the page fields run 1, 2, 3, 4, 5, 6 and field 3 is the second slot of
    // position 2. Otherwise they run 1 to 5 and equal the positions.
    const bool wspolnie = fd.Zestawienie() && fd.Zestawienie()->nSklada == 2;
    fd.UstalLiczbePol(5);
    // One running counter numbers the page fields, so an extra slot at position 2 shifts the later
    // ones by one without any other change.
    int pole = 1;
    fd.DodajPole(1, 1, pole++);
    fd.DodajPole(2, 1, pole++);
    if (wspolnie)
        fd.DodajPole(2, 1, pole++);
    for (int poz = 3; poz <= 5; ++poz)
        fd.DodajPole(poz, 1, pole++);
    // Both callbacks are empty, so they compute nothing and the tests see just the values they
    // entered.
    fd.KorzystajZ([](FormularzDane &, int, int, bool) {}, [](FormularzDane &) {});
}

// Writes every slot as position/slot/page field=content, in order of position. For example
// 2/2/3=25 is the second slot of position 2, drawn as page field 3 and holding 25. Comparing two
// such lists checks the layout and the values at once.
QStringList zawartosci(const FormularzDane &fd)
{
    QStringList l;
    for (size_t n = 0; n < fd.aPole.size(); ++n)
        for (size_t s = 0; s < fd.aPole[n].size(); ++s)
            l << QStringLiteral("%1/%2/%3=%4")
                     .arg(n + 1)
                     .arg(s + 1)
                     .arg(fd.aPole[n][s].nPole)
                     .arg(fd.aPole[n][s].cZawartosc);
    return l;
}

// Adds to the on-screen fixture a helper that plays the whole wizard and returns the pages that
// followed the choice of type. The tests compare those pages, then the settlement left in the set.
class KreatorDodajUsunMalzonkaTest : public SkladNaEkranie {
protected:
    // Runs the wizard from the options menu: the type chosen, forward until
    // the window closes; the lines of every page shown on the way.
    std::vector<std::pair<QString, QStringList>> przejdz(int typ, const QString &zdjecia = {})
    {
        std::vector<std::pair<QString, QStringList>> strony;
        // Set inside the callback. Without it, a wizard that never opened would skip the checks in
        // the callback and the helper would seem to succeed.
        bool uruchomiony = false;
        // The callback has to be in place before the profile's window function is called below,
        // since it is what operates the wizard while that call runs.
        Przebieg przebieg([&](K &k) {
            uruchomiony = true;
            EXPECT_EQ(k.okno()->windowTitle(), QStringLiteral("Kreator dodawania/usuwania małżonka"));
            EXPECT_EQ(k.naglowek(),
                      QStringLiteral("Kreator dodawania i usuwania małżonka oraz zmiany sposobu rozliczania"));
            QComboBox *c = lista(k);
            // An ASSERT leaves only this lambda. The helper then returns an empty list of pages,
            // which the callers' check of its size catches.
            ASSERT_TRUE(c);
            EXPECT_EQ(k.okno()->focusWidget(), c);
            EXPECT_EQ(c->count(), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(c->itemText(i), K::typSposobuRozliczania(i + 1));
            EXPECT_EQ(c->currentText(), k.cBiezacySposob());
            wybierz(k, typ);
            if (!zdjecia.isEmpty()) {
                EXPECT_FALSE(saveSnapshot(k.okno(), QStringLiteral("compose/malzonek-") + zdjecia +
                                                        QStringLiteral("-WyborSposobu"))
                                 .isEmpty());
            }
            dalej(k);
            // The limit of 4 steps ends the loop even if the window never closes; the check after
            // the loop then reports it. The choice page is passed before the loop, so it is not
            // among the returned pages.
            for (int krok = 0; k.okno() && krok < 4; ++krok) {
                strony.emplace_back(k.oKrok().id(), liniePokazane(k));
                if (!zdjecia.isEmpty()) {
                    EXPECT_FALSE(saveSnapshot(k.okno(), QStringLiteral("compose/malzonek-") + zdjecia +
                                                            QLatin1Char('-') + k.oKrok().id())
                                     .isEmpty());
                }
                // The closing page offers no step back.
                if (k.oKrok().id() == QLatin1String("Koniec")) {
                    EXPECT_FALSE(k.aPrzycisk(1)->isEnabled());
                }
                dalej(k);
            }
            EXPECT_FALSE(k.okno());
        });
        profil().okna().KreatorDodajUsunMalzonka();
        EXPECT_TRUE(uruchomiony);
        return strony;
    }
};

TEST_F(KreatorDodajUsunMalzonkaTest, ChangesTheSettlementEachWay)
{
    // A row gives the settlement before, its caption, the type to choose, the settlement expected
    // afterwards, and a name for the snapshots or null for none.
    struct Przypadek {
        int nSklada, opcja;
        const QString &przed;
        int typ;
        int nSkladaPo, opcjaPo;
        const char *zdjecia;
    };
    // Type 1 leads to nSklada 1, types 2 and 3 to nSklada 2, and type 4 to nSklada 3. Only types 2
    // and 3 write the option, as 1 and 2; the others leave it alone. So the first row goes from 1
    // with option 2 to 3 and still has option 2.
    const Przypadek przypadki[] = {
        {1, 2, t1, 4, 3, 2, "dodanie-osobno"},   {1, 1, t1, 3, 2, 2, "dodanie-wdowcy"},
        {1, 1, t1, 2, 2, 1, nullptr},            {2, 2, t3, 1, 1, 2, "usuniecie"},
        {3, 1, t4, 1, 1, 1, nullptr},            {2, 1, t2, 4, 3, 1, nullptr},
        {3, 1, t4, 2, 2, 1, nullptr},            {2, 2, t3, 2, 2, 1, nullptr},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(QStringLiteral("%1/%2 -> %3").arg(p.nSklada).arg(p.opcja).arg(p.typ).toStdString());
        Z &z = zestaw(p.nSklada);
        z.nOpcjaWspolnegoRozliczania = p.opcja;
        z.lPit37[1] = true;
        // The second person gets a PIT-37 of their own only where the starting nSklada is 3.
        z.lPit37[2] = p.nSklada == 3;
        pokaz([] { return URUCHOMPIT37(0); });
        ASSERT_TRUE(stanFormularzy().JestFormularz);
        ScriptedDialogs dialogi;
        const auto strony = przejdz(p.typ, p.zdjecia ? QString::fromLatin1(p.zdjecia) : QString());
        const QString nowy = K::typSposobuRozliczania(p.typ);
        ASSERT_EQ(strony.size(), 2u);
        EXPECT_EQ(strony[0].first, QStringLiteral("Ostrzezenie"));
        EXPECT_EQ(strony[0].second,
                  QStringList({"Chcesz zmienić typ sposobu rozliczania z:", "    " + p.przed, "Na:", "    " + nowy,
                               "Zmiana ta jest odwracalna, ale prosimy o wcześniejsze zapisanie formularzy,",
                               "gdyż niektóre dane mogą zostać utracone."}));
        EXPECT_EQ(strony[1].first, QStringLiteral("Koniec"));
        EXPECT_EQ(strony[1].second, QStringList({"Zmieniono sposób rozliczania na:", "    " + nowy}));
        EXPECT_EQ(z.nSklada, p.nSkladaPo);
        EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, p.opcjaPo);
        // The main return is opened again.
        EXPECT_EQ(otwarcia(), QStringList{"PIT37(0)"});
        // The warning is a page of the wizard and not a message box, so no dialog may have been
        // recorded.
        EXPECT_EQ(dialogi.shown().size(), 0u);
    }
}

// An nSklada of 2 with option 2 is type 3, so choosing 3 presses no key in the list. The wizard
// then skips the warning and goes straight to its closing page.
TEST_F(KreatorDodajUsunMalzonkaTest, TheSameTypeChangesNothing)
{
    Z &z = zestaw(2);
    z.nOpcjaWspolnegoRozliczania = 2;
    z.lPit37[1] = true;
    pokaz([] { return URUCHOMPIT37(0); });
    const auto strony = przejdz(3, QStringLiteral("bez-zmian"));
    ASSERT_EQ(strony.size(), 1u);
    EXPECT_EQ(strony[0].first, QStringLiteral("Koniec"));
    EXPECT_EQ(strony[0].second, QStringList{"Nie dokonano zmian."});
    EXPECT_EQ(z.nSklada, 2);
    EXPECT_EQ(z.nOpcjaWspolnegoRozliczania, 2);
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    // The opening made by pokaz() is not in this log, so an empty log means the wizard opened
    // nothing again.
    EXPECT_TRUE(otwarcia().isEmpty());
}

// The type picked before the step back is not remembered: the page is built from the set, which
// still has the first type, although type 4 was chosen.
TEST_F(KreatorDodajUsunMalzonkaTest, SteppingBackPreselectsTheSetsTypeAgain)
{
    Z &z = zestaw(1);
    z.lPit37[1] = true;
    pokaz([] { return URUCHOMPIT37(0); });
    Przebieg przebieg([](K &k) {
        wybierz(k, 4);
        dalej(k);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("Ostrzezenie"));
        QTest::mouseClick(k.aPrzycisk(1), Qt::LeftButton);
        ASSERT_EQ(k.oKrok().id(), QStringLiteral("WyborSposobu"));
        ASSERT_TRUE(lista(k));
        EXPECT_EQ(lista(k)->currentText(), t1);
        // Leaves by the third button and not by going forward, so the set must still have nSklada
        // 1.
        QTest::mouseClick(k.aPrzycisk(3), Qt::LeftButton);
    });
    profil().okna().KreatorDodajUsunMalzonka();
    EXPECT_EQ(z.nSklada, 1);
}

// Two cases must end without a window or a message: no active set, and a set whose return already
// holds a reference number.
TEST_F(KreatorDodajUsunMalzonkaTest, RefusesSilentlyWithoutASetOrWhenSent)
{
    bool uruchomiony = false;
    Przebieg przebieg([&](K &) { uruchomiony = true; });
    ScriptedDialogs dialogi;
    oAktywneZestawienie().reset();
    profil().okna().KreatorDodajUsunMalzonka();
    EXPECT_FALSE(uruchomiony);

    Z &z = zestaw(1);
    z.lPit37[1] = true;
    // The form has to exist before it can be looked up and given its reference number in position
    // 3.
    z.StworzFormularze();
    z.ZnajdzFormularz(1, QStringLiteral("PIT37"))->T(3, QStringLiteral("REF-1"));
    ASSERT_TRUE(z.JestNumerReferencyjny());
    // Built directly here, not through the profile, which shows that the constructor itself
    // declines to open the window.
    K k;
    EXPECT_FALSE(k.otwarty());
    EXPECT_FALSE(uruchomiony);
    EXPECT_EQ(z.nSklada, 1);
    EXPECT_EQ(dialogi.shown().size(), 0u);
}

// The PIT-37 declared by joint filing; the rest as the composition tests have it.
class ZmianaDeklaracji : public KreatorDodajUsunMalzonkaTest {
protected:
    // Builds a second 2024 profile that takes over the openers, initialisers and declaration
    // factories of the one in force, but declares PIT-37 with the joint column. The base set-up
    // must run first, as it provides what is copied. All changes come before zamroz(), and the
    // profile is installed last.
    void SetUp() override
    {
        KreatorDodajUsunMalzonkaTest::SetUp();
        const YearProfile &byly = profil();
        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze()) {
            FormularzRoku &w = p->zmienFormularz(f.cFormularz);
            // The result is used unchecked, so every form of the 2024 profile must also be known
            // to the profile in force.
            const FormularzRoku *b = byly.formularz(f.cFormularz);
            w.uruchom = b->uruchom;
            w.inicjalizuj = f.cFormularz == QLatin1String("PIT37") ? deklarujWspolnyFormularz : b->inicjalizuj;
            if (f.glownaEDeklaracja)
                if (const FabrykaEDeklaracji *fab = byly.fabrykaEDeklaracji(f.klasaEDeklaracji))
                    p->ustawEDeklaracje(f.klasaEDeklaracji, *fab);
        }
        zainstalujOknaSkladu(p->zmienOkna());
        p->zamroz();
        zainstalujProfil(p);
    }

    // Saved and opened again; the reopened set's PIT-37.
    std::shared_ptr<FormularzDane> zapiszIOtworz()
    {
        // Opening puts a new set in place of the active one. What is to be compared has to be
        // taken from the old set before this call.
        const QString plik = katalog.filePath(QStringLiteral("malzonek.pit"));
        EXPECT_TRUE(oSerializator().Zapisz(plik, false));
        EXPECT_TRUE(oSerializator().Otworz(plik));
        return oAktywneZestawienie() ? oAktywneZestawienie()->ZnajdzFormularz(1, QStringLiteral("PIT37")) : nullptr;
    }
};

TEST_F(ZmianaDeklaracji, AddingTheSpouseJointlyKeepsEveryValueInItsSlot)
{
    Z &z = zestaw(1);
    z.lPit37[1] = true;
    pokaz([] { return URUCHOMPIT37(0); });
    const auto fd = z.ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(fd);
    // Position 3 is left empty because it holds the reference number, and the wizard does not open
    // for a set that has one.
    for (int n : {1, 2, 4, 5})
        fd->T(n, QString::number(n * 10));
    ScriptedDialogs dialogi;
    przejdz(2);
    ASSERT_EQ(z.nSklada, 2);
    // The spouse's column is page field 3 now, as the joint pages draw it.
    ASSERT_EQ(fd->ZnajdzNrPola(1, 3), 2);
    ASSERT_EQ(fd->ZnajdzNrSubPola(1, 3), 2);
    // Written through the page field number, as a page would do it, so the value lands in slot 2
    // of position 2. Position 4 keeps its 40, though its page field moves from 4 to 5.
    fd->ZnajdzPole(1, 3)->cZawartosc = QStringLiteral("25");
    const QStringList wPamieci = zawartosci(*fd);
    EXPECT_EQ(wPamieci, QStringList({"1/1/1=10", "2/1/2=20", "2/2/3=25", "3/1/4=", "4/1/5=40", "5/1/6=50"}));

    const auto otwarty = zapiszIOtworz();
    ASSERT_TRUE(otwarty);
    EXPECT_EQ(zawartosci(*otwarty), wPamieci);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList());
}

TEST_F(ZmianaDeklaracji, RemovingTheSpouseDropsHerColumnBeforeTheSave)
{
    Z &z = zestaw(2);
    z.lPit37[1] = true;
    pokaz([] { return URUCHOMPIT37(0); });
    const auto fd = z.ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(fd);
    fd->T(1, QStringLiteral("10"));
    // Position 2 has two slots while the couple files jointly. The 20 in the first must survive
    // the change and the 25 in the second must go.
    fd->TSub(2, 1, QStringLiteral("20"));
    fd->TSub(2, 2, QStringLiteral("25"));
    fd->T(4, QStringLiteral("40"));
    ScriptedDialogs dialogi;
    przejdz(1);
    ASSERT_EQ(z.nSklada, 1);
    // Page field 4 is position 4 again.
    ASSERT_EQ(fd->ZnajdzNrPola(1, 4), 4);
    // In the joint layout page field 4 belonged to position 3. Now it must replace the 40 in
    // position 4, and the saved file must agree.
    fd->ZnajdzPole(1, 4)->cZawartosc = QStringLiteral("44");
    const QStringList wPamieci = zawartosci(*fd);
    EXPECT_EQ(wPamieci, QStringList({"1/1/1=10", "2/1/2=20", "3/1/3=", "4/1/4=44", "5/1/5="}));
    const auto otwarty = zapiszIOtworz();
    ASSERT_TRUE(otwarty);
    EXPECT_EQ(zawartosci(*otwarty), wPamieci);
}

} // namespace
