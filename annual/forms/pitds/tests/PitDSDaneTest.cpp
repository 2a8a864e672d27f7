// The PIT/DS value store and its rules: the declaration, the identification
// kept with the set, the rows of parts B and C, the totals of part D over
// the copies, and what the older tax years keep otherwise.
#include "annual/forms/pitds/PitDS.h"
#include "annual/forms/pitds/tests/ZestawPitDS.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <set>

using namespace kl;
using namespace kl::test;

namespace {

// The open set is global state, so each test must leave none behind for the next one to compute
// on. Messages raised by the rules land in dialogi, where a test can check that none were shown.
class PitDSDaneTest : public ::testing::Test {
protected:
    void TearDown() override { oAktywneZestawienie().reset(); }

    ScriptedDialogs dialogi;
};

// Takes the amounts in the order of positions 25 to 28: revenue, costs, income, loss. Results of
// OBLICZSUMYPITDS are compared with it whole, so the order matters.
std::array<Decimal, 4> kwoty(int a, int b, int c, int d)
{
    return {Decimal(a), Decimal(b), Decimal(c), Decimal(d)};
}

} // namespace

// Positions 1 to 6 and 25 to 28 have one sub-field, 7 to 24 have one for each of three rows. That
// gives 6 + 7 * 3 + 11 * 3 + 4 = 64, the number of fields on pages 1 and 2 together.
TEST_F(PitDSDaneTest, DeclaresEveryPositionOnItsPageField)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    ASSERT_EQ(fd.aPole.size(), 28u);

    // Each page field of pages 1 and 2 shows exactly one sub-field.
    std::set<std::pair<int, int>> pola;
    int subPol = 0;
    for (const auto &pozycja : fd.aPole)
        for (const FormularzDanePole &p : pozycja) {
            // insert reports false for a pair already in the set, so two sub-fields bound to one
            // page field fail here. The comparison of whole sets below then shows that no page
            // field is left without one.
            EXPECT_TRUE(pola.insert({p.nStrona, p.nPole}).second) << p.nStrona << "/" << p.nPole;
            EXPECT_EQ(p.nIlMPPrzecinku, 2);
            EXPECT_EQ(p.nSumator, 0);
            ++subPol;
        }
    EXPECT_EQ(subPol, 64);
    std::set<std::pair<int, int>> oczekiwane;
    for (int strona = 1; strona <= 2; ++strona)
        for (int pole = 1; pole <= pitds::PolaStron[strona - 1]; ++pole)
            oczekiwane.insert({strona, pole});
    EXPECT_EQ(pola, oczekiwane);

    struct Wiazanie {
        int pozycja, sub, strona, pole;
    };
    // On page 1 the field of a row is position + 7 * (sub - 1): position 13, row 3 gives 13 + 14 =
    // 27. On page 2 a row takes 11 fields, so position 18, row 3 gives 5 + 22 = 27, and the totals
    // follow from field 34.
    for (const Wiazanie w :
         {Wiazanie{1, 1, 1, 1}, Wiazanie{6, 1, 1, 6}, Wiazanie{7, 1, 1, 7}, Wiazanie{13, 1, 1, 13},
          Wiazanie{7, 2, 1, 14}, Wiazanie{13, 3, 1, 27}, Wiazanie{14, 1, 2, 1}, Wiazanie{24, 1, 2, 11},
          Wiazanie{14, 2, 2, 12}, Wiazanie{18, 3, 2, 27}, Wiazanie{24, 3, 2, 33}, Wiazanie{25, 1, 2, 34},
          Wiazanie{28, 1, 2, 37}}) {
        const FormularzDanePole &p = fd.aPole[size_t(w.pozycja - 1)][size_t(w.sub - 1)];
        EXPECT_EQ(std::make_pair(p.nStrona, p.nPole), std::make_pair(w.strona, w.pole))
            << w.pozycja << "." << w.sub;
    }
    EXPECT_EQ(fd.PoleLiczbaSub(9), 3);
    EXPECT_EQ(fd.PoleLiczbaSub(25), 1);
    EXPECT_TRUE(fd.bOblicz);
    EXPECT_TRUE(fd.bUruchom);
    EXPECT_FALSE(fd.bZmienionoDodatkoweSumatory);
    // The constructor keeps the copy's number and its return.
    EXPECT_EQ(fd.nZalacznikNr, std::optional<int>(1));
    EXPECT_EQ(fd.cZalacznikDo, std::optional<QString>(QStringLiteral("PIT36")));
}

// The opening hook passes person, return and copy counted from zero. Copy 2 of person 2 to the
// PIT-36L is therefore 1,1,1, and copy 1 of person 1 to the PIT-36 is 0,0,0.
TEST_F(PitDSDaneTest, OpenHookOpensThisCopyOfItsPersonAndReturn)
{
    ProfilPitDS profil(2024, true);
    ZestawPitDS zestaw(3);
    zestaw.z->lPit36L[2] = true;
    zestaw.z->StworzFormularz(2, QStringLiteral("PIT36L"));
    zestaw.kopia(2, "PIT36L");
    FormularzDane &druga = zestaw.kopia(2, "PIT36L");
    FormularzDane &doPit36 = zestaw.kopia(1, "PIT36");
    druga.Uruchom();
    doPit36.Uruchom();
    EXPECT_EQ(profil.otwarcia(), (QStringList{"1,1,1", "0,0,0"}));
}

TEST_F(PitDSDaneTest, IdentificationFollowsTheSetUnlessItWasEdited)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw(3);
    FormularzDane &fd = zestaw.kopia(2, "PIT36");
    // Index 1 holds the NIP, 3 the surname, 4 the first name and 8 the date of birth, for
    // positions 1, 4, 5 and 6. Position 2, the year, is kept in cRok instead. As a reference, dane
    // also shows what the form writes back.
    DaneOsoby &dane = zestaw.z->aDaneOsobowe[2];
    dane[1] = QStringLiteral("5260250274");
    dane[3] = QStringLiteral("Nowakowa");
    dane[4] = QStringLiteral("Anna");
    dane[8] = QStringLiteral("02031985");
    zestaw.z->cRok = QStringLiteral("2024");

    // A whole pass, and an edit of anything but the identification, take it
    // from the filer's personal data.
    for (int pozycja : {0, 3, 11}) {
        // A wrong surname is put in before every pass, so each of the three has to overwrite it by
        // itself.
        fd.T(4, QStringLiteral("inne"));
        fd.Oblicz(pozycja, 1);
        EXPECT_EQ(fd.Pole(1), QStringLiteral("5260250274"));
        EXPECT_EQ(fd.Pole(2), QStringLiteral("2024"));
        EXPECT_EQ(fd.Pole(4), QStringLiteral("Nowakowa")) << pozycja;
        EXPECT_EQ(fd.Pole(5), QStringLiteral("Anna"));
        EXPECT_EQ(fd.Pole(6), QStringLiteral("02031985"));
    }
    // An edit of any of them writes all five into the set.
    fd.T(4, QStringLiteral("Kowalska"));
    // The year is changed too, but only the surname is reported as edited, which shows that one
    // edit carries the other fields along.
    fd.T(2, QStringLiteral("2023"));
    fd.Oblicz(4, 1);
    EXPECT_EQ(dane[3], QStringLiteral("Kowalska"));
    EXPECT_EQ(zestaw.z->cRok, QStringLiteral("2023"));
    EXPECT_EQ(dane[1], QStringLiteral("5260250274"));
    EXPECT_EQ(zestaw.z->aDaneOsobowe[1][3], QString());
    fd.T(6, QStringLiteral("05051990"));
    fd.Oblicz(6, 1);
    EXPECT_EQ(dane[8], QStringLiteral("05051990"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(PitDSDaneTest, ExpertModeKeepsOnlyTheIdentificationInStep)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    zestaw.z->aDaneOsobowe[1][3] = QStringLiteral("Nowak");
    zestaw.z->lTrybEksperta = true;
    fd.T(3, QStringLiteral("x"));
    fd.TSub(9, 1, QStringLiteral("7"));
    fd.TSub(11, 1, QStringLiteral("100.00"));
    fd.TSub(13, 1, QStringLiteral("5.00"));
    fd.T(25, QStringLiteral("1.00"));
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(4), QStringLiteral("Nowak"));
    fd.T(1, QStringLiteral("123"));
    fd.Oblicz(1, 1);
    EXPECT_EQ(zestaw.z->aDaneOsobowe[1][1], QStringLiteral("123"));
    EXPECT_EQ(zestaw.z->aDaneOsobowe[1][3], QStringLiteral("Nowak"));
    EXPECT_EQ(fd.Pole(3), QStringLiteral("x"));
    EXPECT_EQ(fd.Pole(9), QStringLiteral("7"));
    EXPECT_EQ(fd.Pole(13), QStringLiteral("5.00"));
    EXPECT_EQ(fd.Pole(25), QStringLiteral("1.00"));
    // Nor is the NIP checked there.
    EXPECT_TRUE(dialogi.shown().empty());

    zestaw.z->lTrybEksperta = false;
    // One ordinary pass is enough to bring the rules back for everything typed in expert mode.
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(3), QStringLiteral(" 1"));
    EXPECT_EQ(fd.Pole(9), QStringLiteral("07"));
    EXPECT_EQ(fd.Pole(13), QStringLiteral("100.00"));
    EXPECT_EQ(fd.Pole(25), QStringLiteral("100.00"));
}

// A faulty NIP is reported but not refused: the text stays in the field and goes into the set as
// typed. Length and checksum have separate messages.
TEST_F(PitDSDaneTest, AFaultyNipIsReportedWhenEditedAndKept)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    struct Przypadek {
        const char *nip;
        int pozycja;
        QStringList komunikaty;
    };
    // For the digits 123456321 the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give 118, and 118 mod 11 is
    // 8, so a last digit of 8 is right and 9 is wrong. Dashes do not count towards the length, and
    // an empty NIP raises no message.
    const Przypadek przypadki[] = {
        {"12345", 1, {"Wprowadzony NIP jest nieprawidłowy.\r\n\r\nWymagane 10 cyfr."}},
        {"1234563219", 1, {"Wprowadzony numer NIP jest nieprawidłowy.\r\n\r\nNieprawidłowa suma kontrolna."}},
        {"123-456-32-18", 1, {}},
        {"", 1, {}},
    };
    for (const Przypadek &p : przypadki) {
        // A new recorder for each case keeps earlier messages out of the comparison.
        ScriptedDialogs d;
        fd.T(1, QString::fromUtf8(p.nip));
        fd.Oblicz(p.pozycja, 1);
        QStringList pokazane;
        for (const ShownDialog &s : d.shown())
            pokazane << s.text;
        EXPECT_EQ(pokazane, p.komunikaty) << p.nip;
        EXPECT_EQ(fd.Pole(1), QString::fromUtf8(p.nip));
        EXPECT_EQ(zestaw.z->aDaneOsobowe[1][1], QString::fromUtf8(p.nip));
    }
    // Only the edit of the NIP itself is checked.
    ScriptedDialogs d;
    // The faulty number now comes from the set. Neither the pass that copies it to the form nor an
    // edit of the surname raises a message.
    zestaw.z->aDaneOsobowe[1][1] = QStringLiteral("12345");
    fd.Oblicz();
    fd.Oblicz(4, 1);
    EXPECT_TRUE(d.shown().empty());
}

// Position 9 is the branch number in part B and 16 the one in part C. A single digit gets a
// leading zero, while 0 and 00 both become empty.
TEST_F(PitDSDaneTest, SectionNumbersHaveTwoDigitsAndZeroShowsEmpty)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    const std::pair<const char *, const char *> przypadki[] = {
        {"7", "07"}, {"07", "07"}, {"85", "85"}, {"0", ""}, {"", ""}, {"00", ""},
    };
    for (const auto &[wpisany, pokazany] : przypadki)
        for (int pozycja : {9, 16})
            for (int r = 1; r <= 3; ++r) {
                fd.TSub(pozycja, r, QString::fromLatin1(wpisany));
                fd.Oblicz(pozycja, r);
                EXPECT_EQ(fd.Pole(pozycja, r), QString::fromLatin1(pokazany))
                    << wpisany << " " << pozycja << "." << r;
            }
}

TEST_F(PitDSDaneTest, PartBRowsGiveRevenueLessCosts)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    fd.TSub(11, 1, QStringLiteral("1000.00"));
    fd.TSub(12, 1, QStringLiteral("1500.00"));
    fd.TSub(11, 2, QStringLiteral("2500.55"));
    fd.TSub(12, 2, QStringLiteral("500.05"));
    // A result typed into a row without revenue or costs does not last: the row is computed back
    // to 0.00, although only row 1 is reported as edited.
    fd.TSub(13, 3, QStringLiteral("99.00"));
    fd.Oblicz(11, 1);
    EXPECT_EQ(fd.Pole(13, 1), QStringLiteral("-500.00"));
    EXPECT_EQ(fd.Pole(13, 2), QStringLiteral("2000.50"));
    EXPECT_EQ(fd.Pole(13, 3), QStringLiteral("0.00"));
    // The loss reaches part D as a loss.
    EXPECT_EQ(fd.Pole(25), QStringLiteral("3500.55"));
    // Part D works on sums, 3500.55 - 2000.05 = 1500.50, so the loss of row 1 lowers the income of
    // row 2 and position 28 stays at zero.
    EXPECT_EQ(fd.Pole(26), QStringLiteral("2000.05"));
    EXPECT_EQ(fd.Pole(27), QStringLiteral("1500.50"));
    EXPECT_EQ(fd.Pole(28), QStringLiteral("0.00"));
}

// Position 18 is the share, 19 and 21 the total revenue and costs, 20 and 22 the taxpayer's parts
// of them. An edited total sets its own part and an edited share sets both. A whole pass sets
// neither, so a part typed by hand survives it.
TEST_F(PitDSDaneTest, PartCSharesFollowOnlyTheRowAndColumnEdited)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &fd = zestaw.kopia(1, "PIT36");
    for (int r = 1; r <= 3; ++r) {
        fd.TSub(18, r, QStringLiteral("25.00"));
        fd.TSub(19, r, QStringLiteral("10000.00"));
        fd.TSub(21, r, QStringLiteral("4000.00"));
    }
    // The total of row 2 edited: only its revenue part follows.
    fd.Oblicz(19, 2);
    EXPECT_EQ(fd.Pole(20, 2), QStringLiteral("2500.00"));
    EXPECT_EQ(fd.Pole(22, 2), QStringLiteral(""));
    EXPECT_EQ(fd.Pole(20, 1), QStringLiteral(""));
    EXPECT_EQ(fd.Pole(20, 3), QStringLiteral(""));
    // The rows' results are always computed.
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(fd.Pole(23, r), QStringLiteral("6000.00")) << r;
    EXPECT_EQ(fd.Pole(24, 2), QStringLiteral("2500.00"));
    EXPECT_EQ(fd.Pole(24, 1), QStringLiteral("0.00"));

    // A part typed over is kept until the total or the share is edited again.
    fd.TSub(20, 2, QStringLiteral("3000.00"));
    // Reporting an edit of the part itself must not derive it again from the share, which would
    // put 2500.00 back.
    fd.Oblicz(20, 2);
    EXPECT_EQ(fd.Pole(20, 2), QStringLiteral("3000.00"));
    fd.Oblicz(21, 2);
    EXPECT_EQ(fd.Pole(20, 2), QStringLiteral("3000.00"));
    // 25% of 4000.00. The row's result then is 3000.00 - 1000.00 = 2000.00.
    EXPECT_EQ(fd.Pole(22, 2), QStringLiteral("1000.00"));
    EXPECT_EQ(fd.Pole(24, 2), QStringLiteral("2000.00"));
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(20, 2), QStringLiteral("3000.00"));

    // The share sets both parts; a third of the cost keeps two decimals.
    fd.TSub(18, 3, QStringLiteral("33.33"));
    fd.Oblicz(18, 3);
    EXPECT_EQ(fd.Pole(20, 3), QStringLiteral("3333.00"));
    EXPECT_EQ(fd.Pole(22, 3), QStringLiteral("1333.20"));
    fd.TSub(21, 3, QStringLiteral("0.05"));
    fd.TSub(18, 3, QStringLiteral("50.00"));
    fd.Oblicz(18, 3);
    // Half of 0.05 is 0.025, rounded up to 0.03.
    EXPECT_EQ(fd.Pole(22, 3), QStringLiteral("0.03"));
    // An empty share counts as zero and sets both parts to 0.00 rather than leaving the old ones.
    fd.TSub(18, 3, QStringLiteral(""));
    fd.Oblicz(18, 3);
    EXPECT_EQ(fd.Pole(20, 3), QStringLiteral("0.00"));
    EXPECT_EQ(fd.Pole(22, 3), QStringLiteral("0.00"));

    // Part D sums the B rows with the taxpayer's parts of part C.
    fd.TSub(11, 1, QStringLiteral("100.00"));
    fd.Oblicz();
    EXPECT_EQ(fd.Pole(25), QStringLiteral("3100.00")); // 100 + 3000 + 0
    EXPECT_EQ(fd.Pole(26), QStringLiteral("1000.00"));
    EXPECT_EQ(fd.Pole(27), QStringLiteral("2100.00"));
}

// The sums over all copies to one return go on its copy one: revenue 100 + 50, costs 30 + 200,
// hence a loss of 80. Copies to the other return have a copy one and totals of their own.
TEST_F(PitDSDaneTest, PartDIsCopyOnesSumOverEveryCopy)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw;
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    // A copy of the PIT-36L counts only there.
    zestaw.z->lPit36L[1] = true;
    zestaw.z->StworzFormularz(1, QStringLiteral("PIT36L"));
    FormularzDane &l1 = zestaw.kopia(1, "PIT36L");
    k1.TSub(11, 1, QStringLiteral("100.00"));
    k1.TSub(12, 1, QStringLiteral("30.00"));
    k2.TSub(11, 3, QStringLiteral("50.00"));
    k2.TSub(12, 3, QStringLiteral("200.00"));
    l1.TSub(11, 1, QStringLiteral("7000.00"));
    k2.Oblicz();
    k1.Oblicz();
    l1.Oblicz();
    EXPECT_EQ(k1.Pole(3), QStringLiteral(" 1"));
    EXPECT_EQ(k2.Pole(3), QStringLiteral(" 2"));
    EXPECT_EQ(k1.Pole(25), QStringLiteral("150.00"));
    EXPECT_EQ(k1.Pole(26), QStringLiteral("230.00"));
    EXPECT_EQ(k1.Pole(27), QStringLiteral("0.00"));
    EXPECT_EQ(k1.Pole(28), QStringLiteral("80.00"));
    for (int p = 25; p <= 28; ++p)
        EXPECT_EQ(k2.Pole(p), QStringLiteral("0.00")) << p;
    EXPECT_EQ(l1.Pole(27), QStringLiteral("7000.00"));
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36")), kwoty(150, 230, 0, 80));
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36L")), kwoty(7000, 0, 7000, 0));

    // Equal revenue and costs: neither income nor loss.
    k2.TSub(12, 3, QStringLiteral("120.00"));
    k1.Oblicz();
    EXPECT_EQ(k1.Pole(27), QStringLiteral("0.00"));
    EXPECT_EQ(k1.Pole(28), QStringLiteral("0.00"));
    // The totals read the copies afresh, without a recomputation.
    k2.TSub(11, 2, QStringLiteral("10.00"));
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36")), kwoty(160, 150, 10, 0));
    // The stored total lags behind: position 27 keeps 0.00 until copy one is computed again,
    // though revenue is now 160 and costs are 150.
    EXPECT_EQ(k1.Pole(27), QStringLiteral("0.00"));
}

TEST_F(PitDSDaneTest, TotalsOfAPersonWithoutCopiesAreZero)
{
    ProfilPitDS profil(2024);
    ZestawPitDS zestaw(3);
    FormularzDane &k = zestaw.kopia(1, "PIT36");
    k.TSub(11, 1, QStringLiteral("100.00"));
    zestaw.z->lPit36L[2] = true;
    zestaw.z->StworzFormularz(2, QStringLiteral("PIT36L"));
    // Person 2 has a PIT-36L without any PIT/DS, and person 1's only copy goes to the PIT-36. That
    // copy must not be counted for the other person or the other return.
    EXPECT_EQ(OBLICZSUMYPITDS(2, QStringLiteral("PIT36L")), kwoty(0, 0, 0, 0));
    EXPECT_EQ(OBLICZSUMYPITDS(2, QStringLiteral("PIT36")), kwoty(0, 0, 0, 0));
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36L")), kwoty(0, 0, 0, 0));
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36")), kwoty(100, 0, 100, 0));
    // No open set, no copies.
    oAktywneZestawienie().reset();
    // The copies are found through the active set; without one the function returns zeros instead
    // of failing.
    EXPECT_EQ(OBLICZSUMYPITDS(1, QStringLiteral("PIT36")), kwoty(0, 0, 0, 0));
}

// Position 3 holds the copy's own number in 2020 and 2024, but the number of copies in 2018 and
// 2019.
TEST_F(PitDSDaneTest, OlderYearsNumberTheCopiesByTheirCount)
{
    struct Rok {
        int rok;
        size_t pozycji;
        const char *numer1, *numer2;
    };
    for (const Rok r : {Rok{2024, 28, " 1", " 2"}, Rok{2020, 28, " 1", " 2"}, Rok{2019, 28, " 2", " 2"},
                        Rok{2018, 31, " 2", " 2"}}) {
        SCOPED_TRACE(r.rok);
        ProfilPitDS profil(r.rok);
        ZestawPitDS zestaw;
        FormularzDane &k1 = zestaw.kopia(1, "PIT36");
        // Both copies must exist before the first Oblicz, otherwise copy one of an older year
        // would count only itself and show 1.
        FormularzDane &k2 = zestaw.kopia(1, "PIT36");
        EXPECT_EQ(k1.aPole.size(), r.pozycji);
        k1.Oblicz();
        k2.Oblicz();
        EXPECT_EQ(k1.Pole(3), QString::fromLatin1(r.numer1));
        EXPECT_EQ(k2.Pole(3), QString::fromLatin1(r.numer2));
    }
}

TEST_F(PitDSDaneTest, The2018EditionDefaultsPositions29And30OnCopyOne)
{
    ProfilPitDS profil(2018);
    ZestawPitDS zestaw;
    FormularzDane &k1 = zestaw.kopia(1, "PIT36");
    FormularzDane &k2 = zestaw.kopia(1, "PIT36");
    ASSERT_EQ(k1.PoleLiczbaSub(29), 1);
    ASSERT_EQ(k1.PoleLiczbaSub(31), 0);
    const FormularzDanePole &p30 = k1.aPole[29][0];
    EXPECT_EQ(std::make_pair(p30.nStrona, p30.nPole), std::make_pair(3, 2));
    // On copy one an empty position 29 becomes 2.00 and the typed 30 is kept as it stands. On copy
    // two both become 0.00, even over the typed 1.
    k1.T(30, QStringLiteral("1"));
    k2.T(29, QStringLiteral("1"));
    k1.Oblicz();
    k2.Oblicz();
    EXPECT_EQ(k1.Pole(29), QStringLiteral("2.00"));
    EXPECT_EQ(k1.Pole(30), QStringLiteral("1"));
    EXPECT_EQ(k2.Pole(29), QStringLiteral("0.00"));
    EXPECT_EQ(k2.Pole(30), QStringLiteral("0.00"));
}
