// Whole PIT-37 returns: values entered in the value store, the whole form
// recomputed as after an edit, and the derived positions compared with the
// returns worked out by hand.
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/tests/SchematyPit37.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace kl;

namespace {

// Dereferences the parse result without testing it, so the literal handed in must be a well-formed
// decimal with a point, such as "752.04".
Decimal d(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// The PIT/O as far as the return reads it: the totals of sections B and C
// (42, 57) and the child relief it deducted (50), one sub-field each.
void deklarujPitO(FormularzDane &fd)
{
    // The number of positions is set before the loop adds a sub-field to each of them.
    fd.UstalLiczbePol(60);
    for (int p = 1; p <= 60; ++p)
        fd.DodajPole(p, 1, p);
}

// Both spouses' identification and address, the office of the taxpayer.
void osoby(FormularzZestawienie &z)
{
    kl::test::slownikiOficjalne();
    // Columns go to slots 1, 3, 4 and 8 of a person's data, in that order; the first row is person
    // 1, the second person 2.
    const char *dane[2][4] = {{"1234563218", "Wiśniewska", "Łucja", "01021980"},
                              {"5260250274", "Wiśniewski", "Jan", "03031979"}};
    // Persons count from 1 and the rows of the array from 0, hence o - 1 below. Both persons are
    // filled in for each return, also when one taxpayer files alone, so the cases differ in their
    // settings and amounts and not in their personal data.
    for (int o = 1; o <= 2; ++o) {
        auto &p = z.aDaneOsobowe[o];
        p[1] = QString::fromUtf8(dane[o - 1][0]);
        p[2] = QStringLiteral("Urząd Skarbowy w Bolesławcu");
        p[3] = QString::fromUtf8(dane[o - 1][1]);
        p[4] = QString::fromUtf8(dane[o - 1][2]);
        p[8] = QString::fromUtf8(dane[o - 1][3]);
        p[14] = QStringLiteral("0");
        p[15] = QStringLiteral("dolnośląskie");
        p[16] = QStringLiteral("bolesławiecki");
        p[17] = QStringLiteral("Bolesławiec");
        p[18] = QStringLiteral("Źródlana");
        p[19] = QStringLiteral("12");
        p[21] = QStringLiteral("Bolesławiec");
        p[22] = QStringLiteral("59-700");
        p[24] = QStringLiteral("POLSKA");
    }
}

// Swaps in a 2024 profile for as long as the object lives. The constructor replaces the
// initialisers of PIT37 and PITO, freezes the profile and installs it; the destructor installs the
// one that was there before, so a test leaves no profile of its own behind.
class ProfilZeznan {
public:
    ProfilZeznan()
    {
        auto p = YearProfile::dlaRoku(2024);
        // PIT37 gets its real declaration of positions, PITO the short one above. Both are set
        // before the profile is frozen and handed over as the current one.
        p->zmienFormularz(QStringLiteral("PIT37")).inicjalizuj = INICJALIZUJFORMULARZDANEPIT37;
        p->zmienFormularz(QStringLiteral("PITO")).inicjalizuj = deklarujPitO;
        p->zamroz();
        // Installing returns the profile that was current until now, which is kept for the
        // destructor.
        m_poprzedni = zainstalujProfil(p);
    }
    ~ProfilZeznan() { zainstalujProfil(m_poprzedni); }

private:
    // Shared ownership keeps the replaced profile alive while the test's own is installed.
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// One text at a position and sub-field, both counted from 1. It serves as input passed to TSub
// and, in the list of expected texts, as what Pole must return.
struct Wpis {
    int pozycja;
    int subPole;
    const char *tekst;
};

// An expected amount. Both sides are compared as text with two decimals, so "77000" here matches a
// computed 77000.00.
struct Kwota {
    int pozycja;
    const char *wartosc;
};

// One return: how it is filed, what is entered and what must come out. The defaults describe a
// single taxpayer without PIT/O or children, so a case names just what differs; designated
// initialisers have to follow the order of these members.
struct Zeznanie {
    // Also becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char *nazwa;
    // Goes to nSklada: 1 for a taxpayer filing alone, 2 for spouses filing together.
    int sklada = 1;
    bool samotnie = false;
    int pitO = 0;
    int dzieci = 0;
    // Contributions are entered on the first line of their summator
    // (sub-field 2), which the box totals.
    std::vector<Wpis> wpisy = {};
    std::vector<Wpis> wpisyPitO = {};
    // Amounts read through W, the value the form computes with. The texts in the next list are
    // read through Pole, as stored; position 148 in the case WniosekOPP shows that the two can
    // differ.
    std::vector<Kwota> kwoty = {};
    std::vector<Wpis> teksty = {};
};

// Found by GoogleTest through argument-dependent lookup; without it a failure would print the
// struct as raw bytes.
void PrintTo(const Zeznanie &z, std::ostream *os)
{
    *os << z.nazwa;
}

const std::vector<Zeznanie> &zeznania()
{
    // The last case, traced: incomes of 27000, 24000 and 4000 give 55000 in position 85, less
    // contributions of 4500 makes 50500 in 127. 12 % of that is 6060, less 3600 is a tax of 2460.
    // Advances of 1500, 1800 and 360 add up to 3660 in 86, so 1200 is overpaid and shows in 139
    // and 145.
    static const std::vector<Zeznanie> z = {
        {
            .nazwa = "JedenPodatnik",
            .wpisy = {{52, 1, "80000.00"}, {53, 1, "3000.00"}, {56, 1, "4000"}, {122, 2, "10000.00"}},
            // 12 % of 67000 less 3600; the advances leave 440 to pay.
            .kwoty = {{54, "77000"},
                      {83, "80000"},
                      {85, "77000"},
                      {86, "4000"},
                      {122, "10000"},
                      {127, "67000"},
                      {129, "67000"},
                      {130, "4440"},
                      {135, "4440"},
                      {137, "4440"},
                      {138, "440"},
                      {139, "0"},
                      {145, "0"},
                      {148, "0"}},
            .teksty = {{9, 1, "1"}, {9, 2, "0"}, {151, 1, "0"}, {153, 1, "0"}, {154, 1, "0"}},
        },
        {
            .nazwa = "MalzonkowieWspolnie",
            .sklada = 2,
            .wpisy = {{52, 1, "150000.00"},
                      {53, 1, "2999.00"},
                      {56, 1, "20000"},
                      {122, 2, "15000.00"},
                      {87, 1, "40000.00"},
                      {88, 1, "3000.00"},
                      {91, 1, "1500"},
                      {123, 2, "4000.00"}},
            // Half of 165001 is 82500.50, rounded up; the tax of it is doubled.
            .kwoty = {{85, "147001"},
                      {120, "37000"},
                      {121, "1500"},
                      {122, "15000"},
                      {123, "4000"},
                      {127, "165001"},
                      {129, "82501"},
                      {130, "12600.24"},
                      {137, "12600"},
                      {138, "0"},
                      {139, "8900"},
                      {145, "8900"}},
            .teksty = {{9, 1, "0"}, {9, 2, "1"}, {9, 3, "0"}, {9, 4, "0"}},
        },
        {
            .nazwa = "SamotnyRodzic",
            .samotnie = true,
            .wpisy = {{52, 1, "100000.00"}, {53, 1, "3000.00"}, {56, 1, "7000"}, {122, 2, "13710.00"}},
            // Half of 83290; twice 1397.40 is 2794.80, due 2795.
            .kwoty = {{127, "83290"},
                      {129, "41645"},
                      {130, "2794.80"},
                      {137, "2795"},
                      {138, "0"},
                      {139, "4205"},
                      {145, "4205"}},
            .teksty = {{9, 1, "0"}, {9, 4, "1"}},
        },
        {
            .nazwa = "UlgaNaDzieciZPitO",
            .pitO = 1,
            .dzieci = 1,
            .wpisy = {{52, 1, "40000.00"},
                      {53, 1, "3000.00"},
                      {56, 1, "800"},
                      {122, 2, "4000.00"},
                      {140, 1, "3500.00"}},
            // The PIT/O deducted 360 of the year's 1112.04 relief, all the tax
            // allowed; the rest comes back, within the contributions of 140.
            .wpisyPitO = {{50, 1, "360.00"}, {57, 1, "360.00"}},
            .kwoty = {{127, "33000"},
                      {130, "360"},
                      {133, "360"},
                      {135, "0"},
                      {137, "0"},
                      {139, "800"},
                      {142, "752.04"},
                      {143, "0"},
                      {144, "752.04"},
                      {145, "1552.04"}},
            .teksty = {{151, 1, "1"}},
        },
        {
            .nazwa = "WniosekOPP",
            .wpisy = {{52, 1, "60000.00"},
                      {53, 1, "3000.00"},
                      {56, 1, "2000"},
                      {122, 2, "6000.00"},
                      {147, 1, "123 45"},
                      {148, 2, "50.00"}},
            // 1.5 % of 2520 is 37.80: the 50 asked for stays stored and reads 37.80.
            .kwoty = {{130, "2520"}, {137, "2520"}, {138, "520"}, {148, "37.80"}},
            .teksty = {{147, 1, "0000012345"}, {148, 1, "50.00"}},
        },
        {
            .nazwa = "NadplataZKilkuZrodel",
            .wpisy = {{52, 1, "30000.00"},
                      {53, 1, "3000.00"},
                      {56, 1, "1500"},
                      {59, 1, "24000.00"},
                      {61, 1, "1800"},
                      {62, 1, "5000.00"},
                      {63, 1, "1000.00"},
                      {66, 1, "360"},
                      {122, 2, "4500.00"}},
            .kwoty = {{60, "24000"},
                      {64, "4000"},
                      {83, "59000"},
                      {84, "4000"},
                      {85, "55000"},
                      {86, "3660"},
                      {127, "50500"},
                      {130, "2460"},
                      {137, "2460"},
                      {138, "0"},
                      {139, "1200"},
                      {145, "1200"}},
        },
    };
    return z;
}

// Runs each return with its dialogs recorded and the test profile in place. TearDown comes before
// the members are destroyed, so the active form and set are let go while the test's profile is
// still installed.
class Pit37ZeznaniaTest : public ::testing::TestWithParam<Zeznanie> {
protected:
    void TearDown() override
    {
        // No notice but the one of the PIT/O, whose e-declaration class is
        // not in this build.
        for (const ShownDialog &d : dialogi.shown())
            EXPECT_EQ(d.text, QStringLiteral("Brak e-deklaracji dla PITO"));
        // These are shared by the whole program; left set, they would carry this return into the
        // next test.
        oAktywnyFormularzDane().reset();
        oAktywneZestawienie().reset();
    }

    // Declared before the profile, so it is built first and destroyed last.
    ScriptedDialogs dialogi;
    ProfilZeznan profil;
};

TEST_P(Pit37ZeznaniaTest, PozycjeJakLiczoneRecznie)
{
    const Zeznanie &p = GetParam();
    auto z = std::make_shared<FormularzZestawienie>();
    z->nSklada = p.sklada;
    // Set in every case; whether the spouses really file together is decided by nSklada alone.
    z->nOpcjaWspolnegoRozliczania = 1;
    z->lWychowujeSamotnieDzieci = p.samotnie;
    z->lPit37[1] = true;
    z->nPit37PitO[1] = p.pitO;
    // The filing settings, the number of children and the personal data are all in place before
    // StworzFormularze builds the forms from the set.
    z->UstalLiczbeDzieci(p.dzieci);
    osoby(*z);
    z->StworzFormularze();
    oAktywneZestawienie() = z;
    auto fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
    ASSERT_TRUE(fd);
    // The attachment is looked up by its own name and that of the form it belongs to. Its values
    // go in before the return is computed, since the return reads them from there.
    if (p.pitO > 0) {
        auto pito = z->ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
        ASSERT_TRUE(pito);
        for (const Wpis &w : p.wpisyPitO)
            pito->TSub(w.pozycja, w.subPole, QString::fromLatin1(w.tekst));
    }
    // TSub stores a text without setting off a computation, so the order of the entries is free
    // and Oblicz has to be called afterwards.
    for (const Wpis &w : p.wpisy)
        fd->TSub(w.pozycja, w.subPole, QString::fromLatin1(w.tekst));
    fd->Oblicz();
    for (const Kwota &k : p.kwoty)
        EXPECT_EQ(fd->W(k.pozycja).toString(2), d(k.wartosc).toString(2)) << "poz. " << k.pozycja;
    // Compares the stored text and not the computed value: "123 45" entered in 147 must have
    // become "0000012345", while 148 must still hold "50.00".
    for (const Wpis &t : p.teksty)
        EXPECT_EQ(fd->Pole(t.pozycja, t.subPole), QString::fromLatin1(t.tekst))
            << "poz. " << t.pozycja << "/" << t.subPole;
    // A second run changes nothing: the return is a fixed point of its rules.
    std::vector<std::vector<QString>> przed;
    // Copies the text of each sub-field, not just the positions listed in the case, so a change
    // anywhere in the form shows up.
    for (const auto &subPola : fd->aPole) {
        przed.emplace_back();
        for (const FormularzDanePole &s : subPola)
            przed.back().push_back(s.cZawartosc);
    }
    fd->Oblicz();
    // aPole counts from 0 and the form's positions from 1, hence the + 1 in the message.
    for (size_t n = 0; n < przed.size(); ++n)
        for (size_t s = 0; s < przed[n].size(); ++s)
            EXPECT_EQ(fd->aPole[n][s].cZawartosc, przed[n][s]) << "poz. " << n + 1 << "/" << s + 1;

    // The return as it is sent: its e-declaration is written without notes
    // and holds to the schema.
    kl::test::SchematyPit37 schematy;
    // The factory hands back a general pointer. A null result of the cast means the form made no
    // declaration or one of another class, and the assertion stops before it is used.
    const auto e = std::dynamic_pointer_cast<EDeklaracjaPit37>(fd->StworzEDeklaracje());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->ListaUwag().isEmpty()) << e->ListaUwag().join(QLatin1Char('|')).toStdString();
    QString wynik;
    EXPECT_TRUE(e->SprawdzSchemat(true, &wynik)) << e->oXMLDocument->blad().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Zeznania, Pit37ZeznaniaTest, ::testing::ValuesIn(zeznania()),
                         [](const ::testing::TestParamInfo<Zeznanie> &i) {
                             // GoogleTest appends this to the suite's name, so a failing return is
                             // found by its name and not by its index.
                             return std::string(i.param.nazwa);
                         });

} // namespace
