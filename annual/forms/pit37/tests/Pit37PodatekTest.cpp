// Sections F to M of PIT-37 on a value store: the rules run directly on a
// set's PIT-37, with the PIT/O read through the deduction service.
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Obliczenia.h"
#include "annual/forms/pito/OdliczeniaPitO.h"
#include "annual/profile/YearProfile.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kl {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Decimal. With it a failed comparison prints the number in decimal form.
inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace kl

using namespace kl;

namespace {

Decimal d(const char *s)
{
    // The result is dereferenced unchecked, so the argument must be a literal that Decimal::parse
    // accepts.
    return *Decimal::parse(std::string_view(s));
}

// Run counter shared by the compute hook of the PIT/O and the tests. Being reached through a
// function, it needs no capture in the hook. SetUp() sets it back to zero, as the static outlives
// each fixture.
int &przeliczeniaPitO()
{
    static int n = 0;
    return n;
}

// A PIT/O holding only the positions the main returns read: one sub-field
// each, and a compute hook that counts its runs.
void deklarujPitO(FormularzDane &fd)
{
    fd.UstalLiczbePol(60);
    for (int p = 1; p <= 60; ++p)
        fd.DodajPole(p, 1, p);
    // The first hook only counts and calculates nothing, so amounts a test puts into the PIT/O
    // survive a recalculation. The second does nothing.
    fd.KorzystajZ([](FormularzDane &, int, int, bool) { ++przeliczeniaPitO(); }, [](FormularzDane &) {});
}

// A PIT/D of 40 positions, one sub-field each.
void deklarujPitD(FormularzDane &fd)
{
    fd.UstalLiczbePol(40);
    for (int p = 1; p <= 40; ++p)
        fd.DodajPole(p, 1, p);
}

// One field is enough for PIT2K and ORDZU: the tests store no amounts in them, and PIT2K matters
// only when attachments are counted.
void deklarujPusty(FormularzDane &fd)
{
    fd.UstalLiczbePol(1);
    fd.DodajPole(1, 1, 1);
}

class ProfilPit37 {
public:
    ProfilPit37()
    {
        auto p = YearProfile::dlaRoku(2024);
        // PIT37 gets its real field layout, since its rules are under test. The attachments get
        // the small layouts above.
        p->zmienFormularz(QStringLiteral("PIT37")).inicjalizuj = INICJALIZUJFORMULARZDANEPIT37;
        p->zmienFormularz(QStringLiteral("PITO")).inicjalizuj = deklarujPitO;
        p->zmienFormularz(QStringLiteral("PITD")).inicjalizuj = deklarujPitD;
        for (const char *id : {"PIT2K", "ORDZU"})
            p->zmienFormularz(QString::fromLatin1(id)).inicjalizuj = deklarujPusty;
        // The form initialisers are replaced before the profile is frozen and installed.
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    ~ProfilPit37() { zainstalujProfil(m_poprzedni); }

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// What zestaw() builds from. The defaults give one person filing alone without attachments. For
// sklada, 2 is a joint return and 3 is two spouses with a PIT-37 each. The pair pitO holds the
// number of PIT/O forms of person 1, then of person 2.
struct UstawieniaZestawu {
    int sklada = 1;
    Para<int> pitO{0, 0};
    bool pit2K = false;
    bool pitD = false;
};

// Runs the PIT-37 rules without a window. A test calls zestaw(), writes input positions into fd or
// the PIT/O, calls licz() and reads the results back from fd. Input stays between runs, so a test
// can change one amount and calculate again.
class Pit37PodatekTest : public ::testing::Test {
protected:
    void SetUp() override { przeliczeniaPitO() = 0; }
    void TearDown() override
    {
        // None of the calculations may open a dialog; one that was shown fails the test here. The
        // pages, active form and active set are global, so they are emptied for the next test.
        EXPECT_TRUE(dialogi.shown().empty());
        F().clear();
        oAktywnyFormularzDane().reset();
        oAktywneZestawienie().reset();
    }

    // Can be called repeatedly in one test. Each call replaces z and fd, so earlier amounts,
    // children and attachments are gone and must be entered again.
    void zestaw(const UstawieniaZestawu &u = {})
    {
        z = std::make_shared<FormularzZestawienie>();
        z->nSklada = u.sklada;
        z->lPit37[1] = true;
        z->lPit37[2] = u.sklada == 3;
        z->nPit37PitO = u.pitO;
        z->lPit2K = u.pit2K;
        z->lPitD = u.pitD;
        // The forms are created from the counts and flags above, so those have to be set first. A
        // count changed afterwards alters only the number, not the forms, and some tests rely on
        // that.
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(fd);
        // The settlement method as the rules write it from the set.
        const int opcja = u.sklada == 2 ? 2 : 1;
        // Exactly one of the four sub-fields is "1": the second for a joint return, otherwise the
        // first. A test of another method has to rewrite them after this call.
        for (int s = 1; s <= 4; ++s)
            fd->TSub(9, s, s == opcja ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Returns the first PIT/O attached to that person's PIT-37. For a joint return the shared one
    // belongs to person 1.
    std::shared_ptr<FormularzDane> pitO(int osoba = 1)
    {
        return z->ZnajdzFormularz(osoba, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    }

    // The position is the field just edited, or 0 for a calculation of the whole return. The
    // partner is 2 only for a joint return; with 0 the rules leave the second person out.
    pit37::Obliczenie obliczenie(int pozycja)
    {
        const int partner = z->nSklada == 2 ? 2 : 0;
        return pit37::Obliczenie{*fd, z.get(), pozycja, 1, true, 1, partner, 1, false};
    }

    void licz(int pozycja = 0)
    {
        pit37::Obliczenie o = obliczenie(pozycja);
        pit37::odliczeniaIPodatek(o);
    }

    ScriptedDialogs dialogi;
    // Declared before z and fd, so the profile is in place before a set is created and, as members
    // are destroyed in reverse order, is restored only after both are released.
    ProfilPit37 profil;
    std::shared_ptr<FormularzZestawienie> z;
    std::shared_ptr<FormularzDane> fd;
};

// --- the PIT/O deductions service

TEST_F(Pit37PodatekTest, OdliczeniaPitOCzytajaKolumneOsobyZeWspolnegoPitO)
{
    zestaw({.sklada = 2, .pitO = {1, 0}});
    auto o = pitO();
    ASSERT_TRUE(o);
    // A shared PIT/O has a column for each spouse: 42 and 43 for deductions from income, 57 and 58
    // for those from tax. Kind 0 reads the first pair; 1 and 7 both read the second. Person 0
    // matches nobody and gets zero.
    o->P(42, d("1200"));
    o->P(43, d("800"));
    o->P(57, d("500"));
    o->P(58, d("300"));
    EXPECT_EQ(ODLICZENIAPITO(1, 0, QStringLiteral("PIT37")), d("1200"));
    EXPECT_EQ(ODLICZENIAPITO(2, 0, QStringLiteral("PIT37")), d("800"));
    EXPECT_EQ(ODLICZENIAPITO(1, 1, QStringLiteral("PIT37")), d("500"));
    EXPECT_EQ(ODLICZENIAPITO(2, 7, QStringLiteral("PIT37")), d("300"));
    EXPECT_EQ(ODLICZENIAPITO(0, 0, QStringLiteral("PIT37")), Decimal());
    // Another main return's PIT/O is not this one.
    EXPECT_EQ(ODLICZENIAPITO(1, 0, QStringLiteral("PIT36")), Decimal());
    EXPECT_EQ(ODLICZENIAPITO(1, 0, QStringLiteral("PIT99")), Decimal());
}

TEST_F(Pit37PodatekTest, OdliczeniaPitOMalzonkaOsobnoCzytajaJegoKolumnePodatnika)
{
    zestaw({.sklada = 3, .pitO = {0, 1}});
    auto o = pitO(2);
    ASSERT_TRUE(o);
    o->P(57, d("500"));
    // On a spouse's own PIT/O the filer's column is theirs. The 999 in the other column shows up
    // if the column were picked by person number.
    o->P(58, d("999"));
    EXPECT_EQ(ODLICZENIAPITO(2, 1, QStringLiteral("PIT37")), d("500"));
    EXPECT_EQ(ODLICZENIAPITO(1, 1, QStringLiteral("PIT37")), Decimal());
}

TEST_F(Pit37PodatekTest, OdliczeniaPitOBezLicznikaDajaZeroMimoInstancji)
{
    zestaw({.pitO = {1, 0}});
    pitO()->P(42, d("100"));
    // The form and its 100 are still there; only the count is cleared. The result must follow the
    // count.
    z->nPit37PitO[1] = 0;
    EXPECT_EQ(ODLICZENIAPITO(1, 0, QStringLiteral("PIT37")), Decimal());
}

TEST_F(Pit37PodatekTest, OdliczeniaPitOPrzeliczajaPitOTylkoPozaEkranemIPrzeliczaniem)
{
    zestaw({.pitO = {1, 0}});
    auto o = pitO();
    ODLICZENIAPITO(1, 0, QStringLiteral("PIT37"));
    EXPECT_EQ(przeliczeniaPitO(), 1);
    // The count stays at 1 twice: first with the flag set, then with the flag cleared but the form
    // active. Either condition alone therefore prevents the recalculation.
    o->lUaktualniany = true;
    ODLICZENIAPITO(1, 0, QStringLiteral("PIT37"));
    EXPECT_EQ(przeliczeniaPitO(), 1);
    o->lUaktualniany = false;
    oAktywnyFormularzDane() = o;
    ODLICZENIAPITO(1, 1, QStringLiteral("PIT37"));
    EXPECT_EQ(przeliczeniaPitO(), 1);
}

// --- section F

TEST_F(Pit37PodatekTest, SkladkiSumujaLinieIKopieWartosciPrzechowywane)
{
    zestaw();
    fd->PSub(122, 2, d("100.10"));
    fd->PSub(122, 5, d("50"));
    fd->PSub(122, 12, d("0.40"));
    // A stale total, to be replaced by the sum of the lines: 100.10 + 50 + 0.40 = 150.50.
    fd->P(122, d("9999"));
    // Without joint filing 123 has no summator lines, only its two stored values.
    ASSERT_EQ(fd->PoleLiczbaSub(123), 3);
    fd->PSub(123, 3, d("7"));
    pit37::Obliczenie o = obliczenie(0);
    pit37::skladkiSpoleczne(o);
    EXPECT_EQ(fd->W(122), d("150.50"));
    EXPECT_EQ(fd->W(123), d("7"));
}

TEST_F(Pit37PodatekTest, SkladkaWpisanaWPoleTrafiaNaPierwszaLinieSumatora)
{
    // Fixes the display scale for the boxes made here; the last line of the test removes the
    // override again.
    DPISCALE::ustawNScale(1.0);
    zestaw();
    auto strona = std::make_shared<Formularz>(50, 2100, 2950, 800, 1123, nullptr, nullptr);
    // Box numbers start at 1 and the vector at 0, hence the subtraction. Box 36 shows position
    // 122.
    for (int pole : {36, 37})
        strona->Pole[static_cast<size_t>(pole - 1)] =
            std::make_shared<CPole>(QPoint(1450, 900), QSize(400, 50), QPoint(1440, 900), QSize(420, 50),
                                    QString(), 3, Decimal(-1), false, true, 1);
    strona->nr = 3;
    // The page is number 3, so it takes the third slot, behind two empty ones.
    F() = {nullptr, nullptr, strona};
    oAktywnyFormularzDane() = fd;
    CPole &pole122 = *strona->pole(36);

    // A box whose summator is open for editing is not typed into.
    pole122.tresc = QStringLiteral("300.00");
    pole122.poptrescwpisana = QString();
    // The typed 300 reaches no summator line, so the total falls back to the empty sum, zero. This
    // first run also sets blokujSumator, which the second attempt below depends on.
    fd->P(122, d("300"));
    pit37::Obliczenie wpisana = obliczenie(122);
    pit37::skladkiSpoleczne(wpisana);
    EXPECT_EQ(fd->W(122), Decimal());
    // A sum carried by the first line alone lets the box be typed into.
    EXPECT_TRUE(pole122.blokujSumator);

    pole122.tresc = QStringLiteral("1234,56");
    fd->P(122, d("1234.56"));
    pit37::Obliczenie wpisanaPonownie = obliczenie(122);
    pit37::skladkiSpoleczne(wpisanaPonownie);
    // Sub-field 2 is the first summator line. The typed amount lands there and the total is then
    // formed from it, so box and summator agree.
    EXPECT_EQ(fd->WSub(122, 2), d("1234.56"));
    EXPECT_EQ(fd->W(122), d("1234.56"));
    EXPECT_TRUE(pole122.blokujSumator);

    // A second line, or the additional summators, open the summator again.
    fd->PSub(122, 3, d("10"));
    pit37::Obliczenie calosc = obliczenie(0);
    pit37::skladkiSpoleczne(calosc);
    // Both lines count: 1234.56 + 10 = 1244.56.
    EXPECT_EQ(fd->W(122), d("1244.56"));
    EXPECT_FALSE(pole122.blokujSumator);
    // Back to a single line, which alone would block the summator again. The set's flag for
    // additional summators must outweigh that.
    fd->PSub(122, 3, Decimal());
    z->lDodatkoweSumatory = true;
    pit37::skladkiSpoleczne(calosc);
    EXPECT_FALSE(pole122.blokujSumator);
    DPISCALE::ustawNScale(std::nullopt);
}

TEST_F(Pit37PodatekTest, SkladkiIOdliczeniaPitOMieszcząSieWDochodzie)
{
    zestaw({.pitO = {1, 0}});
    pitO()->P(42, d("5000"));
    fd->P(85, d("100000"));
    fd->P(122, d("120000"));
    licz();
    // Contributions come first and are cut to the income of 100000. Nothing is left for the PIT/O
    // deduction: WNOgr() still gives the claimed 5000, while W() gives the limited amount, zero.
    EXPECT_EQ(fd->W(122), d("100000"));
    EXPECT_EQ(fd->WNOgr(124), d("5000"));
    EXPECT_EQ(fd->W(124), Decimal());
    EXPECT_EQ(fd->W(127), Decimal());
    EXPECT_EQ(fd->W(129), Decimal());

    fd->P(122, d("20000.25"));
    licz();
    EXPECT_EQ(fd->W(124), d("5000"));
    // 100000 - 20000.25 - 5000 = 74999.75, and the tax base rounds to 75000.
    EXPECT_EQ(fd->W(127), d("74999.75"));
    EXPECT_EQ(fd->W(129), d("75000"));
}

// The PIT/D's three amounts, whichever column of the PIT/D serves the return.
void kwotyPitD(FormularzZestawienie &z, const char *odsetki, const char *odDochodu, const char *odPodatku)
{
    auto pitd = z.ZnajdzFormularz(std::nullopt, QStringLiteral("PITD"));
    ASSERT_TRUE(pitd);
    // Fills positions 11-16, 21-26 and 30-35 with equal amounts per group, so the expected results
    // do not depend on which column the rules choose.
    for (int k = 1; k <= 6; ++k) {
        pitd->P(10 + k, d(odsetki));
        pitd->P(20 + k, d(odDochodu));
        pitd->P(29 + k, d(odPodatku));
    }
}

TEST_F(Pit37PodatekTest, OdliczeniaPitDWGranicachDochoduIPodatku)
{
    zestaw({.pitD = true});
    z->nPitDKogo = 1;
    z->nPitDGdzie = 3;
    fd->P(85, d("10000"));
    fd->P(122, d("4000"));
    // With no tax base left, the tax comes from position 132 alone, which gives the tax deduction
    // a known limit.
    fd->P(132, d("1000"));
    kwotyPitD(*z, "7000", "500", "1500");
    licz();
    // Of the 10000 income 6000 remain after contributions, so the 7000 is cut to 6000 and the next
    // deduction of 500 finds no room. The 1500 taken from tax is likewise cut to 1000.
    EXPECT_EQ(fd->W(126), d("6000"));
    EXPECT_EQ(fd->W(127), Decimal());
    EXPECT_EQ(fd->WNOgr(128), d("500"));
    EXPECT_EQ(fd->W(128), Decimal());
    EXPECT_EQ(fd->W(135), d("1000"));
    EXPECT_EQ(fd->W(136), d("1000"));
    EXPECT_EQ(fd->W(137), Decimal());

    kwotyPitD(*z, "1000", "6000", "400.60");
    licz();
    EXPECT_EQ(fd->W(126), d("1000"));
    // 6000 - 1000 leaves 5000, which caps the 6000 claimed. The tax is 1000 - 400.60 = 599.40,
    // rounded to 599.
    EXPECT_EQ(fd->W(127), d("5000"));
    EXPECT_EQ(fd->W(128), d("5000"));
    EXPECT_EQ(fd->W(129), Decimal());
    EXPECT_EQ(fd->W(136), d("400.60"));
    EXPECT_EQ(fd->W(137), d("599"));
}

// --- section G

struct PrzypadekPodatku {
    // In this table 3 means the third settlement method on a set of two, not spouses filing
    // separately as in UstawieniaZestawu.
    int sklada;
    const char *dochod;
    const char *podstawa;
    const char *podatek;
};

TEST_F(Pit37PodatekTest, PodstawaZaokraglonaIPodatekWedlugSkali)
{
    // On a joint return the income is halved, rounded, taxed and the tax doubled: 100001 / 2 =
    // 50000.50, up to 50001, then 2 × (6000.12 - 3600) = 4800.24. For 29999 the scale gives
    // 3599.88, less than the 3600 reduction, so the tax stops at zero.
    const PrzypadekPodatku przypadki[] = {
        {1, "130000.49", "130000", "14000.00"}, // 14400 + 32 % of 10000 - 3600
        {2, "130000.49", "65000", "8400.00"},   // twice 12 % of 65000 - 3600
        {1, "50000.50", "50001", "2400.12"},    {2, "100001", "50001", "4800.24"}, // a half zloty goes up
        {1, "120000", "120000", "10800.00"},    {1, "29999", "29999", "0.00"}, // below the tax-free amount
        {3, "250000", "125000", "24800.00"}, // widowed: halved like a joint return
    };
    for (const PrzypadekPodatku &p : przypadki) {
        zestaw({.sklada = p.sklada == 3 ? 2 : p.sklada});
        if (p.sklada == 3) {
            // zestaw() has marked method 2 for a set of two; it must be cleared so that only
            // method 3 is marked.
            fd->TSub(9, 2, QStringLiteral("0"));
            fd->TSub(9, 3, QStringLiteral("1"));
        }
        fd->P(85, d(p.dochod));
        licz();
        SCOPED_TRACE(p.dochod);
        EXPECT_EQ(fd->W(129), d(p.podstawa));
        EXPECT_EQ(fd->W(130), d(p.podatek));
    }
}

// --- sections H and I

TEST_F(Pit37PodatekTest, OdliczeniaZPodatkuDzielaJednoMiejsce)
{
    zestaw({.sklada = 2, .pitO = {1, 0}});
    pitO()->P(57, d("800"));
    pitO()->P(58, d("600"));
    fd->P(132, d("1000"));
    // Together 800 + 600 exceed the tax of 1000. The position being edited, 133, keeps its full
    // 800 and 134 gets the remaining 200.
    licz(133);
    EXPECT_EQ(fd->W(133), d("800"));
    EXPECT_EQ(fd->W(134), d("200"));
    EXPECT_EQ(fd->W(135), Decimal());
    // Calculating the whole return shares the same tax the other way round: 134 keeps its 600 and
    // 133 gets 400. Both runs use up exactly 1000.
    licz(0);
    EXPECT_EQ(fd->W(133), d("400"));
    EXPECT_EQ(fd->W(134), d("600"));
    EXPECT_EQ(fd->W(137), Decimal());
}

// The first amount goes into position 132 and, with no income, is the whole tax. The advances of
// both spouses are set against it.
struct PrzypadekSalda {
    const char *dodatek;
    const char *zaliczkiPodatnika;
    const char *zaliczkiMalzonka;
    const char *nalezny;
    const char *doZaplaty;
    const char *nadplata;
};

TEST_F(Pit37PodatekTest, PodatekNaleznyDoZaplatyLubNadplata)
{
    // The tax is rounded to whole zlotys before the advances are subtracted: 1000.50 becomes 1001,
    // leaving 401 to pay. In the third row 1200 + 300 exceed 1000 by 500, an overpayment. Equal
    // amounts leave zero on both sides.
    const PrzypadekSalda przypadki[] = {
        {"1000.49", "600", "0", "1000", "400", "0"},
        {"1000.50", "600", "0", "1001", "401", "0"},
        {"1000", "1200", "300", "1000", "0", "500"},
        {"1000", "1000", "0", "1000", "0", "0"},
    };
    for (const PrzypadekSalda &p : przypadki) {
        zestaw({.sklada = 2});
        fd->P(132, d(p.dodatek));
        fd->P(86, d(p.zaliczkiPodatnika));
        fd->P(121, d(p.zaliczkiMalzonka));
        licz();
        SCOPED_TRACE(p.dodatek);
        EXPECT_EQ(fd->W(137), d(p.nalezny));
        EXPECT_EQ(fd->W(138), d(p.doZaplaty));
        EXPECT_EQ(fd->W(139), d(p.nadplata));
        // No child relief is refunded here, so the total to return equals the overpayment.
        EXPECT_EQ(fd->W(145), d(p.nadplata));
    }
}

// --- section J

// One child of the whole year; with both parents in the set when `obojeRodzice`.
void dziecko(FormularzZestawienie &z, bool obojeRodzice)
{
    z.UstalLiczbeDzieci(1);
    Value &wiersz = z.aDzieci[0];
    // Twelve false values, one a month, leave the second parent out, so the first gets the whole
    // relief. The row is held by reference, so the set itself changes.
    if (!obojeRodzice)
        wiersz.items()[5] = Value::array(ValueList(12, Value(false)));
}

TEST_F(Pit37PodatekTest, UlgaNaDzieciZwracanaTylkoZPitODoWysokosciSkladek)
{
    zestaw({.pitO = {1, 0}});
    dziecko(*z, false);
    // The relief of a year is 12 × 92.67; the PIT/O deducted 300 of it from the tax.
    pitO()->P(50, d("300"));
    fd->P(140, d("500"));
    fd->P(86, d("100"));
    licz();
    // 12 × 92.67 = 1112.04, less the 300 already deducted, leaves 812.04. Position 144 is limited
    // to the 500 in position 140, and 145 adds the 100 of advances paid without tax due: 600.
    EXPECT_EQ(fd->W(142), d("812.04"));
    EXPECT_EQ(fd->W(143), Decimal());
    EXPECT_EQ(fd->WNOgr(144), d("812.04"));
    EXPECT_EQ(fd->W(144), d("500"));
    EXPECT_EQ(fd->W(145), d("600"));

    // Without a PIT/O the relief is not claimed at all.
    zestaw();
    // The new set has no children, so the child is entered again; otherwise zero would prove
    // nothing about the PIT/O.
    dziecko(*z, false);
    fd->P(140, d("500"));
    licz();
    EXPECT_EQ(fd->W(142), Decimal());
    EXPECT_EQ(fd->W(144), Decimal());
}

TEST_F(Pit37PodatekTest, UlgaNaDzieciMalzonkaZeWspolnegoPitO)
{
    zestaw({.sklada = 2, .pitO = {1, 0}});
    dziecko(*z, true);
    fd->P(140, d("2000"));
    fd->P(141, d("100"));
    licz();
    // No tax to deduct from: the child's relief is split between the parents.
    EXPECT_EQ(fd->W(142), d("556.02"));
    EXPECT_EQ(fd->W(143), d("556.02"));
    EXPECT_EQ(fd->W(144), d("1112.04"));

    fd->P(140, d("1000"));
    licz();
    // Now the joint limit of 1000 + 100 is below 1112.04 and decides the result.
    EXPECT_EQ(fd->W(144), d("1100"));
}

// --- section L

struct PrzypadekOpp {
    // The last two members differ on purpose: one is the text kept in the field, the other the
    // amount read through W() after the cap.
    const char *nalezny;
    const char *wniosek; // the amount asked for, sub-field 2
    const char *zapisane;
    const char *odczyt;
};

TEST_F(Pit37PodatekTest, KwotaDlaOppZaokraglonaWDolIOgraniczona)
{
    // The share is 1.5 % of the tax, rounded down to 0.10: 1999 gives 29.985, so 29.90. An empty
    // request or 0 takes the whole share. A request of 20 against a share of 15 stays stored as
    // 20.00 but reads as 15.
    const PrzypadekOpp przypadki[] = {
        {"1000", "", "15.00", "15.00"},   {"1001", "", "15.00", "15.00"}, // 15.015 goes down
        {"1999", "", "29.90", "29.90"},   {"1000", "20", "20.00", "15.00"},
        {"1000", "10", "10.00", "10.00"}, {"1000", "0", "15.00", "15.00"},
    };
    for (const PrzypadekOpp &p : przypadki) {
        zestaw();
        fd->P(132, d(p.nalezny));
        fd->T(147, QStringLiteral("12345"));
        fd->TSub(148, 2, QString::fromLatin1(p.wniosek));
        licz();
        SCOPED_TRACE(std::string(p.nalezny) + " / " + p.wniosek);
        EXPECT_EQ(fd->Pole(148), QString::fromLatin1(p.zapisane));
        EXPECT_EQ(fd->W(148), d(p.odczyt));
    }
}

TEST_F(Pit37PodatekTest, WTrybieEksperciaKwotaDlaOppNiePrzekraczaUdzialu)
{
    // Expert mode keeps what was entered, but the largest amount a wizard
    // asks for is brought down to the share the tax allows.
    zestaw();
    fd->P(132, d("1000"));
    // The tax must be worked out before expert mode is switched on, since the share is taken from
    // position 137.
    licz();
    ASSERT_EQ(fd->W(137), d("1000"));
    z->lTrybEksperta = true;
    fd->T(147, QStringLiteral("0000270809"));
    fd->P(148, d("999999999"));
    fd->Oblicz();
    EXPECT_EQ(fd->W(148), d("15"));
    // An amount within the share stays as entered, also without a KRS number
    // nothing is touched.
    fd->P(148, d("12.30"));
    fd->Oblicz();
    EXPECT_EQ(fd->W(148), d("12.30"));
    fd->T(147, QString());
    fd->P(148, d("50"));
    // 50 is above the share of 15 and still stays, as the number was emptied first.
    fd->Oblicz();
    EXPECT_EQ(fd->W(148), d("50"));
}

TEST_F(Pit37PodatekTest, WycofanyWniosekNieZostawiaLimitu)
{
    zestaw();
    fd->T(147, QStringLiteral("12345"));
    fd->P(132, d("1000"));
    fd->TSub(148, 2, QStringLiteral("20.00"));
    licz();
    EXPECT_EQ(fd->W(148), d("15"));

    // Without the request the whole share of the new tax is due, 1.5 % of 2000 = 30. A limit of 15
    // left over from the first run would hold it down.
    fd->TSub(148, 2, QString());
    fd->P(132, d("2000"));
    licz();
    EXPECT_EQ(fd->W(148), d("30"));
    // Array indexes start at 0, so this is position 148, sub-field 1.
    EXPECT_TRUE(fd->aPole[147][0].cOgraniczenie.isEmpty());

    // No organisation: nothing for it, and no cap either.
    fd->TSub(148, 2, QStringLiteral("20.00"));
    licz();
    // Spaces alone count as no number, so the 20 requested drops to zero.
    fd->T(147, QStringLiteral("   "));
    licz();
    EXPECT_EQ(fd->W(148), Decimal());
    EXPECT_TRUE(fd->aPole[147][0].cOgraniczenie.isEmpty());
}

TEST_F(Pit37PodatekTest, NumerKrsDziesiecCyfr)
{
    // Spaces are removed and short numbers filled with zeros on the left to ten digits. Longer
    // ones lose surplus leading zeros, so fourteen digits can become ten; eleven digits without a
    // leading zero stay as typed.
    const std::pair<const char *, const char *> przypadki[] = {
        {"12 345", "0000012345"},         {"000", "0000000000"},          {" 0000123 ", "0000000123"},
        {"00001234567890", "1234567890"}, {"12345678901", "12345678901"}, {"0000012345", "0000012345"},
    };
    for (const auto &[wpisany, numer] : przypadki) {
        zestaw();
        fd->T(147, QString::fromLatin1(wpisany));
        licz();
        EXPECT_EQ(fd->Pole(147), QString::fromLatin1(numer)) << wpisany;
    }
}

// --- section M

TEST_F(Pit37PodatekTest, LiczbyZalacznikow)
{
    zestaw({.pitO = {2, 0}});
    licz();
    EXPECT_EQ(fd->Pole(151), QStringLiteral("2"));
    EXPECT_EQ(fd->Pole(153), QStringLiteral("0"));
    EXPECT_EQ(fd->Pole(154), QStringLiteral("0"));

    zestaw({.sklada = 2, .pitO = {1, 0}, .pit2K = true, .pitD = true});
    // Only the count changes, after the forms were created, so the expected 1 + 2 = 3 comes from
    // the counts and not from the existing forms.
    z->nPit37PitO[2] = 2; // a joint return counts the spouse's as well
    licz();
    EXPECT_EQ(fd->Pole(151), QStringLiteral("3"));
    EXPECT_EQ(fd->Pole(153), QStringLiteral("1"));
    EXPECT_EQ(fd->Pole(154), QStringLiteral("1"));

    // Spouses filing separately: only the filer's own.
    zestaw({.sklada = 3, .pitO = {1, 4}});
    licz();
    // The spouse's 4 belong to the other PIT-37 and must not be added here.
    EXPECT_EQ(fd->Pole(151), QStringLiteral("1"));
}

} // namespace
