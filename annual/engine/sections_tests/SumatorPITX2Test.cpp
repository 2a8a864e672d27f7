/*
 * Runs the summator panes for codes 96 to 99 against a hand-built form, without a window or key
 * presses. A test opens a pane with ZROBSUMATOR, puts text into a cell, reports it through
 * ZMIANASUMATOR and then reads the recalculated cells and the positions written back to the form
 * data. ZAKONCZSUMATOR ends the pane and returns the field it was opened from. The page list, the
 * active form data and the form kind are globals, so the fixture sets them before each test and
 * clears them afterwards.
 */
#include "TestoweFormularze.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumator.h"
#include "annual/engine/summators/SumatorDochodZagranica.h"
#include "annual/engine/summators/SumatorPITX1.h"
#include "annual/engine/summators/SumatorPITX2.h"
#include "annual/engine/summators/SumatorPITX2_98.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A PIT-36L-like store: position 139 with its twelve cells, 140 and 141, the
// three shown in fields 5, 6 and 7 of page 1.
class Pitx2 : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(1.0);
        STWORZBITMAPYFORMULARZY();
        dane = std::make_shared<FormularzDane>(nullptr, 1, QStringLiteral("PIT37"));
        // Position p lives at aPole[p - 1], so the list must reach 141 before single positions are
        // cleared and rebuilt below.
        dane->UstalLiczbePol(141);
        dane->aPole[138].clear();
        dane->DodajPole(139, 1, 5);
        // Sub-field 1 is the position's own total, so cell k is stored in sub-field k + 1; cell 5,
        // for example, is read back as Pole(139, 6). The last argument ties the sub-field to
        // summator code 99.
        for (int k = 1; k <= 12; ++k)
            dane->DodajPole(139, 1, k, 2, 99);
        dane->aPole[137].clear();
        dane->DodajPole(138, 1, 4);
        dane->DodajPole(138, 1, 1, 2, 97);
        dane->DodajPole(138, 1, 2, 2, 97);
        // Positions 31 to 35 go to page fields 8 to 12, since p - 23 turns 31 into 8.
        for (int p = 31; p <= 35; ++p) {
            dane->aPole[static_cast<size_t>(p - 1)].clear();
            dane->DodajPole(p, 1, p - 23);
        }
        // The return's own model keeps five of the six cells.
        for (int k = 1; k <= 5; ++k)
            dane->DodajPole(32, 1, k, 2, 98);
        dane->DodajPole(140, 1, 6);
        dane->aPole[26].clear();
        dane->DodajPole(27, 1, 3);
        dane->DodajPole(27, 1, 1, 2, 96);
        dane->DodajPole(27, 1, 2, 2, 96);
        dane->DodajPole(141, 1, 7);
        // One sheet of 2100 by 2950 units drawn on 800 by 1123 pixels. Field i stands at y = 1600
        // - 80 * i, so field 5 is at 1200 and field 3 at 1360; the pane positions expected in the
        // tests are derived from these heights.
        auto strona = std::make_shared<Formularz>(12, 2100, 2950, 800, 1123, nullptr, nullptr);
        for (int i = 1; i <= 12; ++i)
            strona->Pole[static_cast<size_t>(i - 1)] = std::make_shared<CPole>(
                QPoint(1450, 1600 - 80 * i), QSize(400, 50), QPoint(1440, 1600 - 80 * i), QSize(420, 50),
                QString(), 7, Decimal(-1), false, true, 99);
        strona->nr = 1;
        F() = {strona};
        oAktywnyFormularzDane() = dane;
        stanFormularzy().TypFormularza = 12;
    }
    void TearDown() override
    {
        // Every write-back lands on declared sub-fields and existing fields.
        EXPECT_TRUE(dialogi.shown().empty());
        F().clear();
        oAktywnyFormularzDane().reset();
        stanFormularzy().TypFormularza.reset();
        DPISCALE::ustawNScale(std::nullopt);
    }
    // Opens code 99 on page 1. The result is empty when the pane does not open or is not a
    // Sumator.
    std::shared_ptr<Sumator> otworz(int pole)
    {
        return std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(99, 1, pole));
    }
    // Stands in for typing: the text goes straight into the cell, and the change must then be
    // reported by hand because nothing recalculates on its own.
    void wpisz(Sumator &s, int k, const char *t)
    {
        s.pole(k)->tresc = QString::fromLatin1(t);
        ZMIANASUMATOR(s, k);
    }
    QString komorka(Sumator &s, int k) { return s.pole(k)->trescwidoczna(); }

    test::ProfilTestowy profil;
    ScriptedDialogs dialogi;
    std::shared_ptr<FormularzDane> dane;
};

TEST_F(Pitx2, OpensBesideTheActivatedPositionOfTheSection)
{
    // Field 5 (position 139, at y 1200) starts at the first revenue, 6 at
    // the limited tax paid abroad, 7 at the unlimited one; the pane stands
    // 320, 240 and 160 below the section's first field.
    const std::tuple<int, int, double> przypadki[] = {{5, 1, 880}, {6, 5, 960}, {7, 10, 1040}};
    for (const auto &[pole, start, y] : przypadki) {
        auto s = otworz(pole);
        ASSERT_TRUE(s) << pole;
        EXPECT_EQ(s->aktPole, start);
        EXPECT_DOUBLE_EQ(s->YY, y * 1123 / 2950);
        EXPECT_DOUBLE_EQ(s->XX, 50 * 800 / 2100.0);
        EXPECT_DOUBLE_EQ(s->wXX, 1880 * 800 / 2100.0);
        EXPECT_EQ(s->ilPole, 12);
        EXPECT_FALSE(s->pole(4)->editable);
        EXPECT_EQ(s->pole(12)->pos, QPoint(1640, 5));
        ZAKONCZSUMATOR(*s, nullptr, nullptr);
    }
    // A form without the section opens nothing.
    stanFormularzy().TypFormularza = 2;
    EXPECT_FALSE(otworz(5));
}

// Follows one grid through a chain of edits, each step relying on the cells left by the one
// before. A revenue is split into two parts that always add up to it, so editing either part
// recomputes the other, and the tax cell is 19% of the first part.
TEST_F(Pitx2, SplitsTheRevenueCapsTheForeignTaxAndWritesBothTotals)
{
    auto s = otworz(5);
    ASSERT_TRUE(s);
    // With 1000 in cell 1 and 600 in cell 3, the remainder 400.00 goes to cell 9 and 19% of 600,
    // which is 114.00, to cell 4.
    wpisz(*s, 1, "1000");
    wpisz(*s, 3, "600");
    EXPECT_EQ(komorka(*s, 9), QStringLiteral("400.00"));
    EXPECT_EQ(komorka(*s, 4), QStringLiteral("114.00"));
    wpisz(*s, 2, "100.01");
    EXPECT_EQ(dane->Pole(139), QStringLiteral("209.00")); // 190.00 + 19.00 (19.0019 to grosze)
    EXPECT_EQ(komorka(*s, 11), QStringLiteral("100.01")); // its own group is split anew

    // Editing the remainder works backwards: 1000 - 250 = 750.00 for cell 3, and 19% of that is
    // 142.50. Cell 3 then returns to 600 so that the limit in the next cases is 114.00 again.
    wpisz(*s, 9, "250");
    EXPECT_EQ(komorka(*s, 3), QStringLiteral("750.00"));
    EXPECT_EQ(komorka(*s, 4), QStringLiteral("142.50"));
    wpisz(*s, 3, "600");

    // Position 140 receives the smaller of the tax paid and the 114.00 limit. Paying 200 credits
    // 114.00 and paying 50 credits 50.00; 700 also exceeds the 600 part, so the cell itself is cut
    // to 600.00.
    const std::pair<const char *, const char *> podatki[] = {
        {"200", "114.00"}, {"50", "50.00"}, {"700", "114.00"}};
    for (const auto &[zaplacony, odliczenie] : podatki) {
        wpisz(*s, 5, zaplacony);
        EXPECT_EQ(dane->Pole(140), QString::fromLatin1(odliczenie)) << zaplacony;
    }
    EXPECT_EQ(komorka(*s, 5), QStringLiteral("600.00")); // capped at its part
    EXPECT_EQ(dane->Pole(139, 6), QStringLiteral("600.00"));
    // Cells 10 and 12 have no effect on position 140, however large the amounts in them.
    wpisz(*s, 10, "9999");
    wpisz(*s, 12, "9999");
    EXPECT_EQ(dane->Pole(140), QStringLiteral("114.00"));

    // A part above its revenue counts as the revenue.
    wpisz(*s, 3, "1200");
    EXPECT_EQ(komorka(*s, 3), QStringLiteral("1000.00"));
    EXPECT_EQ(komorka(*s, 9), QStringLiteral("0.00"));
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 5);
    EXPECT_EQ(dane->Pole(139, 4), QStringLiteral("1000.00"));
    // An amount that was only typed is stored as typed, "1000", while the corrected cell 3 is
    // stored with two decimals.
    EXPECT_EQ(dane->Pole(139, 2), QStringLiteral("1000"));
    EXPECT_TRUE(s->Pole.empty());
    EXPECT_FALSE(F().front()->AktSum);

    // Opened again, the grid comes back from the stored cells.
    auto t = otworz(5);
    EXPECT_EQ(komorka(*t, 3), QStringLiteral("1000.00"));
    EXPECT_EQ(komorka(*t, 2), QStringLiteral("100.01"));
}

TEST_F(Pitx2, OpeningKeepsAStoredTotalUntilACellChanges)
{
    dane->TSub(139, 1, QStringLiteral("500.00"));
    dane->TSub(140, 1, QStringLiteral("80.00"));
    auto s = otworz(5);
    ASSERT_TRUE(s);
    EXPECT_EQ(dane->Pole(139), QStringLiteral("500.00"));
    ZMIANASUMATOR(*s, 0); // no cell
    ZMIANASUMATOR(*s, 1); // nothing typed: the text is as it was
    ZAKONCZSUMATOR(*s, nullptr, nullptr);
    EXPECT_EQ(dane->Pole(139), QStringLiteral("500.00"));
    EXPECT_EQ(dane->Pole(140), QStringLiteral("80.00"));

    // A real change rebuilds both totals from the cells: 19% of 100 is 19.00, and with no foreign
    // tax entered the stored 80.00 gives way to 0.00.
    s = otworz(5);
    wpisz(*s, 1, "100");
    EXPECT_EQ(dane->Pole(139), QStringLiteral("19.00"));
    EXPECT_EQ(dane->Pole(140), QStringLiteral("0.00"));
}

TEST_F(Pitx2, LumpSumTaxAddsItsComponentsRoundedAsTheLawSays)
{
    dane->TSub(138, 1, QStringLiteral("100.00"));
    auto s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(97, 1, 4));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->aktPole, 1);
    EXPECT_DOUBLE_EQ(s->YY, (1280 - 80) * 1123 / 2950.0); // row 1 level with the position's field
    EXPECT_DOUBLE_EQ(s->XX, 570 * 800 / 2100.0);
    // No component entered yet: the stored total stays.
    EXPECT_EQ(dane->Pole(138), QStringLiteral("100.00"));
    // The second component is rounded to whole złoty and the first keeps its grosze. So 12.34 +
    // 56.78 gives 12.34 + 57 = 69.34, and 12.341 + 56.49 gives 12.34 + 56 = 68.34, while 56.50
    // already counts as 57. Clearing both cells is an edit as well and yields 0.00, not the
    // earlier total.
    const std::tuple<const char *, const char *, const char *> przypadki[] = {
        {"12.34", "56.78", "69.34"}, {"12.341", "56.49", "68.34"}, {"0", "56.50", "57.00"}, {"", "", "0.00"}};
    for (const auto &[a, b, suma] : przypadki) {
        wpisz(*s, 1, a);
        wpisz(*s, 2, b);
        EXPECT_EQ(dane->Pole(138), QString::fromLatin1(suma)) << a << " " << b;
        // The sub-field keeps the text as entered, so 12.341 stays 12.341 although the total
        // counts 12.34.
        EXPECT_EQ(dane->Pole(138, 2), QString::fromLatin1(a));
    }
    wpisz(*s, 1, "12.34");
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 4);
    EXPECT_EQ(dane->Pole(138), QStringLiteral("12.34"));
    EXPECT_EQ(dane->Pole(138, 2), QStringLiteral("12.34"));

    // Reopened and closed at once, the components come back and stay.
    s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(97, 1, 4));
    EXPECT_EQ(s->pole(1)->tresc, QStringLiteral("12.34"));
    ZAKONCZSUMATOR(*s, nullptr, nullptr);
    EXPECT_EQ(dane->Pole(138), QStringLiteral("12.34"));
}

TEST_F(Pitx2, ForeignIncomeIsRevenueLessCostNeverBelowZero)
{
    dane->TSub(27, 1, QStringLiteral("300.00"));
    auto s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(96, 1, 3));
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->YY, (1360 - 85) * 1123 / 2950.0);
    EXPECT_DOUBLE_EQ(s->wXX, 1160 * 800 / 2100.0);
    EXPECT_EQ(dane->Pole(27), QStringLiteral("300.00"));
    // A cost above the revenue gives 0.00, not -50.00, and an empty cell counts as zero.
    const std::tuple<const char *, const char *, const char *> przypadki[] = {
        {"1000.50", "200.25", "800.25"}, {"100", "150", "0.00"}, {"", "", "0.00"}, {"5", "", "5.00"}};
    for (const auto &[przychod, koszt, dochod] : przypadki) {
        wpisz(*s, 1, przychod);
        wpisz(*s, 2, koszt);
        EXPECT_EQ(dane->Pole(27), QString::fromLatin1(dochod)) << przychod << " " << koszt;
    }
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 3);
    EXPECT_EQ(dane->Pole(27, 2), QStringLiteral("5"));
    EXPECT_EQ(dane->Pole(27, 3), QString());
    // A field that shows no position opens nothing.
    EXPECT_FALSE(ZROBSUMATOR(96, 2, 3));
}

// Needs more setup than its neighbours, because code 98 also reads a second form: the tax paid
// abroad is taken from the active set of forms, not typed into the pane.
TEST_F(Pitx2, ForeignTaxCreditOfArt30bWritesFourPositions)
{
    // The tax paid abroad comes from the person's PIT/ZG bound to PIT-38.
    auto z = std::make_shared<FormularzZestawienie>();
    z->StworzFormularz(1, QStringLiteral("PITZG"));
    std::shared_ptr<FormularzDane> zg;
    // StworzFormularz hands nothing back here, so the new form is looked up by its kind among the
    // set's entries, some of which may be null.
    for (const auto &f : z->aFormularzDane)
        if (f && f->cFormularz == QLatin1String("PITZG"))
            zg = f;
    ASSERT_TRUE(zg);
    zg->cInfo = QStringLiteral("PIT38");
    zg->UstalLiczbePol(35);
    for (const int p : {29, 30, 31, 32}) {
        zg->aPole[static_cast<size_t>(p - 1)].clear();
        zg->DodajPole(p, 1, p);
        zg->DodajPole(p, 1, 1, 2, 96);
        zg->DodajPole(p, 1, 2, 2, 96);
    }
    zg->TSub(30, 1, QStringLiteral("200"));
    zg->TSub(32, 1, QStringLiteral("50"));
    oAktywneZestawienie() = z;
    stanFormularzy().TypFormularza = 13;

    auto s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(98, 1, 30));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->aktPole, 4);
    EXPECT_DOUBLE_EQ(s->YY, 495 * 1123 / 2950.0);
    EXPECT_FALSE(s->pole(4)->editable);
    // Cell 2 is the part of revenue 1500 that is taxed here and cell 5 the rest, 500.00. Cell 3 is
    // 19% of 1000, or 190.00, and cell 4 adds the two PIT/ZG amounts, 200 + 50 = 250.00.
    wpisz(*s, 1, "1500");
    wpisz(*s, 2, "1000");
    EXPECT_EQ(komorka(*s, 5), QStringLiteral("500.00"));
    EXPECT_EQ(komorka(*s, 3), QStringLiteral("190.00"));
    EXPECT_EQ(komorka(*s, 4), QStringLiteral("250.00"));
    wpisz(*s, 6, "40");
    // Position 32 gets 190.00, the smaller of 190.00 and 250.00. Then 500 - 190 - 40 leaves 270.00
    // for position 34, while 100 - 190 - 40 falls 130 short, so 34 becomes 0.00 and the shortfall
    // goes to 35.
    const std::tuple<const char *, const char *, const char *, const char *> przypadki[] = {
        {"500", "190.00", "270.00", "0.00"}, {"100", "190.00", "0.00", "130.00"}};
    for (const auto &[p31, p32, p34, p35] : przypadki) {
        dane->TSub(31, 1, QString::fromLatin1(p31));
        // Setting position 31 behind the pane's back recalculates nothing, and entering the same
        // text again does not count as a change. Going through 41 makes the second entry a real
        // one.
        wpisz(*s, 6, "41");
        wpisz(*s, 6, "40");
        EXPECT_EQ(dane->Pole(32), QString::fromLatin1(p32)) << p31;
        EXPECT_EQ(dane->Pole(33), QStringLiteral("40.00"));
        EXPECT_EQ(dane->Pole(34), QString::fromLatin1(p34)) << p31;
        EXPECT_EQ(dane->Pole(35), QString::fromLatin1(p35)) << p31;
    }
    // The sixth cell goes to the seventh sub-field, which the model lacked.
    EXPECT_EQ(dane->Pole(32, 7), QStringLiteral("40"));
    EXPECT_EQ(dane->aPole[31].back().nSumator, 98);
    EXPECT_EQ(dane->Pole(0), QString());

    // The split works from the other side too: 1500 - 300 = 1200.00, taxed at 19% as 228.00. A
    // part of 2000 is then cut to the whole revenue and the rest drops to 0.00.
    wpisz(*s, 5, "300");
    EXPECT_EQ(komorka(*s, 2), QStringLiteral("1200.00"));
    EXPECT_EQ(komorka(*s, 3), QStringLiteral("228.00"));
    wpisz(*s, 2, "2000");
    EXPECT_EQ(komorka(*s, 2), QStringLiteral("1500.00"));
    EXPECT_EQ(komorka(*s, 5), QStringLiteral("0.00"));
    EXPECT_EQ(ZAKONCZSUMATOR(*s, nullptr, nullptr), 30);
    EXPECT_EQ(dane->Pole(32, 3), QStringLiteral("1500.00"));

    // Opened from a later field it starts at the unlimited tax; on a form
    // without the configuration it does not open.
    s = std::dynamic_pointer_cast<Sumator>(ZROBSUMATOR(98, 1, 33));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->aktPole, 6);
    ZAKONCZSUMATOR(*s, nullptr, nullptr);
    stanFormularzy().TypFormularza = 12;
    EXPECT_FALSE(ZROBSUMATOR(98, 1, 30));
    // The active set is filled only by this test and TearDown does not reset it, so it is cleared
    // here.
    oAktywneZestawienie().reset();
}

TEST(Pitx2Suma, RoundsTheAmountToZlotyAndTheTaxUpToGrosze)
{
    // The first amount goes to 1235 by rounding half up and the second to 0.35 by rounding up,
    // which adds up to 1235.35.
    EXPECT_EQ(PITX2SUMA(*Decimal::parse("1234.50"), *Decimal::parse("0.341")), *Decimal::parse("1235.35"));
}

} // namespace
} // namespace kl::test
