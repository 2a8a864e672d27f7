/*
 * Checks the income tax calculations against hand-computed amounts. The fixture gives most tests a
 * firm with a ROK table; a test adds the year rows it needs, sets the switch for the tax-free
 * amount where it matters, and compares yearly tax, bracket lookups, range splits and the monthly
 * reducing amount. Several cases turn on the month or on a missing year row, where the answer
 * comes from the year before. The last test needs no firm, because its formulas work on their
 * arguments alone.
 */
#include "basics/tax/PodatekDochodowy.h"

#include "basics/documents/tests/WierszKsiegowy.h"
#include "basics/tax/tests/FirmaZRokiem.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Installs a function that gives a fixed answer; the fixture's destructor removes it, so the
// choice does not leak into the next test.
void odliczac(bool tak)
{
    ustawCzyOdliczacKwoteWolna([tak] { return tak; });
}

class PodatekDochodowyTest : public ::testing::Test, public FirmaZRokiem {
protected:
    // The two-bracket scale: 12 % up to 120000, 32 % above.
    static Wiersz skalaDwuprogowa(Wiersz dodatkowe = {})
    {
        // In the rows of these tests ILOSC_PR is the number of brackets less three: -2 gives one
        // bracket, -1 two and 1 four.
        Wiersz w{{QStringLiteral("ILOSC_PR"), -1},
                 {QStringLiteral("STAWKA1"), 12},
                 {QStringLiteral("STAWKA2"), 32},
                 {QStringLiteral("PROG_POD1"), 120000},
                 {QStringLiteral("KW_ZM_POD"), 3600}};
        w.insert(w.end(), dodatkowe.begin(), dodatkowe.end());
        return w;
    }
};

} // namespace

// Two-bracket arithmetic. For 140000 in 2024 the tax is 14400 on the first 120000 plus 6400 on the
// remaining 20000, less 3600, which gives 17200. In 2023 PROG_RUP2 is 1, so the 3600 is not taken
// off and 20800 remains.
TEST_F(PodatekDochodowyTest, TaxByTheYearsScale)
{
    rok(2024, skalaDwuprogowa());
    rok(2023, skalaDwuprogowa({{QStringLiteral("PROG_RUP2"), 1}}));
    odliczac(true);
    struct Przypadek {
        int rok;
        const char *dochod;
        const char *podatek;
    } przypadki[] = {
        {2024, "100000", "8400.00"},  {2024, "140000", "17200.00"},
        {2024, "20000", "0"},                                // 2400 - 3600 is below 0
        {2024, "120000", "10800.00"},                        // the limit itself is in bracket 2
        {2023, "140000", "20800.00"},                        // no tax-reducing amount in bracket 2
        {2023, "100000", "8400.00"},  {2022, "100000", "0"}, // no row for the year
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(PodatekDochodowy::obliczPodatek(kwota(p.dochod), p.rok, 12), kwota(p.podatek))
            << p.rok << " " << p.dochod;
    // The year and month left out are the firm's.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(100000), kwota("8400"));

    // With the switch off the 3600 is not deducted, so the full 12 % of 100000 stays.
    odliczac(false);
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(100000, 2024), kwota("12000.00"));
}

TEST_F(PodatekDochodowyTest, BracketsInUseAndTheHighestBracket)
{
    // One bracket in use: the limits do not matter.
    rok(2024, {{QStringLiteral("ILOSC_PR"), -2},
               {QStringLiteral("STAWKA1"), 10},
               {QStringLiteral("STAWKA2"), 50},
               {QStringLiteral("PROG_POD1"), 1000}});
    // Four brackets of 10, 20, 30 and 40 %, limits 10000, 20000, 30000.
    Wiersz cztery{{QStringLiteral("ILOSC_PR"), 1},
                  {QStringLiteral("KW_ZM_POD"), 500},
                  {QStringLiteral("PROG_POD1"), 10000},
                  {QStringLiteral("PROG_POD2"), 20000},
                  {QStringLiteral("PROG_POD3"), 30000}};
    // Sets the rates to 10, 20, 30 and 40 for brackets 1 to 4.
    for (int n = 1; n <= 4; ++n)
        cztery.push_back({QStringLiteral("STAWKA%1").arg(n), 10 * n});
    // Both years get the same row, so a difference between their results can only come from the
    // year itself.
    rok(2016, cztery);
    rok(2017, cztery);
    odliczac(true);
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(50000, 2024), kwota("5000"));
    // 1000 - 500, then 2000 and 1500 in the second and third brackets.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(25000, 2017, 12), kwota("4000"));
    // 1000 less 500, then 2000, 3000 and 4000 give 9500. The 2017 case below leaves out the 500
    // and gives 10000.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(40000, 2016, 12), kwota("9500"));
    // From 2017 on the highest bracket keeps all of the first bracket's tax.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(40000, 2017, 12), kwota("10000"));
}

// For 2019 the December calculation uses an average rate: nine months at 18 and three at 17 give
// 213 / 12 = 17.75. The tax on 50000 is then 8875 less 548.30, while month 8 still counts with 18
// % and gives 9000 less 556.02.
TEST_F(PodatekDochodowyTest, TheFirstRateChangedWithinTheYear)
{
    rok(2019, {{QStringLiteral("ILOSC_PR"), -1},
               {QStringLiteral("STAWKA1"), 18},
               {QStringLiteral("STAWKA2"), 32},
               {QStringLiteral("PROG_POD1"), 85528},
               {QStringLiteral("KW_ZM_POD"), 9999}, // ignored in 2019
               {QStringLiteral("ULGA_POD"), 3091}});
    rok(2022, {{QStringLiteral("ILOSC_PR"), -1},
               {QStringLiteral("STAWKA1"), 17},
               {QStringLiteral("STAWKA2"), 32},
               {QStringLiteral("PROG_POD1"), 120000}});
    odliczac(true);
    // 17.75 %, and K = R(3089 * 17.75 / 100) = 548.30.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(50000, 2019, 12), kwota("8326.70"));
    // 18 %, and K = 556.02.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(50000, 2019, 8), kwota("8443.98"));
    odliczac(false);
    // The row says 17 %, yet the tax for month 6 is counted with 12 % and the one for month 5 with
    // 17 %.
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(10000, 2022, 6), kwota("1200"));
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(10000, 2022, 5), kwota("1700"));

    using S = PodatekDochodowy::Stawka;
    // The rate lookup changes a month later than the tax above: month 6 still answers 17 and month
    // 7 answers 12. For 2019 the change from 18 to 17 falls between months 9 and 10.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(10000, 2022, 6), (S{17, true}));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(10000, 2022, 7), (S{12, true}));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(10000, 2019, 9), (S{18, true}));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(10000, 2019, 10), (S{17, true}));
    // The second bracket's rate is not touched by the change within the year.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(200000, 2019, 10), (S{32, true}));
}

TEST_F(PodatekDochodowyTest, TheBracketOfAnIncomeAndARangeSplitAtTheLimits)
{
    rok(2024, skalaDwuprogowa({{QStringLiteral("PROG_RUP2"), 1}}));
    using S = PodatekDochodowy::Stawka;
    using P = PodatekDochodowy::Przedzial;
    // Another table is selected first, so the checks on selected() show that the lookups put the
    // caller's work area back.
    const int wybrany = otworz(QStringLiteral("WALUTA"));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(100000, 2024, 3), (S{12, true}));
    // An income equal to the limit belongs to the upper bracket. The flag is false here because
    // the row sets PROG_RUP2 to 1.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(120000, 2024, 3), (S{32, false}));
    EXPECT_EQ(firm().areas().selected(), wybrany);

    // The limit 120000 ends the first part and starts the second, so the parts join without a gap.
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(100000, 140000, 2024, 3),
              (std::vector<P>{{100000, 120000, 12, true}, {120000, 140000, 32, false}}));
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(50000, 80000, 2024, 3),
              (std::vector<P>{{50000, 80000, 12, true}}));
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(130000, 140000, 2024, 3),
              (std::vector<P>{{130000, 140000, 32, false}}));
    EXPECT_EQ(firm().areas().selected(), wybrany);
}

// A lookup for a year without a row uses the row of the year before as it stands in December,
// including that year's change of the first rate. Month 12 itself does not fall back and answers a
// zero rate.
TEST_F(PodatekDochodowyTest, AYearWithoutARowAnswersFromThePreviousDecember)
{
    rok(2021, {{QStringLiteral("ILOSC_PR"), -1},
               {QStringLiteral("STAWKA1"), 17},
               {QStringLiteral("STAWKA2"), 32},
               {QStringLiteral("PROG_POD1"), 85528},
               {QStringLiteral("ULGA_POD"), 8000}});
    rok(2019, {{QStringLiteral("ILOSC_PR"), -2}, {QStringLiteral("STAWKA1"), 18}});
    using S = PodatekDochodowy::Stawka;
    using P = PodatekDochodowy::Przedzial;
    const int wybrany = otworz(QStringLiteral("WALUTA"));
    // 2022 takes 2021's December and turns 17 into 12.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(1000, 2022, 5), (S{12, true}));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(100000, 2022, 5), (S{32, true}));
    // The split uses the limit of the 2021 row, 85528, together with the lowered first rate.
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(80000, 90000, 2022, 5),
              (std::vector<P>{{80000, 85528, 12, true}, {85528, 90000, 32, true}}));
    // 2020 turns 2019's 18 into 17.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(1000, 2020, 1), (S{17, true}));
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(0, 10, 2020, 1), (std::vector<P>{{0, 10, 17, true}}));
    // Only one year back.
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(1000, 2023, 5), (S{0, true}));
    EXPECT_EQ(PodatekDochodowy::stawkaPodatku(1000, 2022, 12), (S{0, true}));
    EXPECT_EQ(PodatekDochodowy::stawkiPodatku(5, 10, 2022, 12), (std::vector<P>{{5, 10, 0, true}}));
    EXPECT_EQ(firm().areas().selected(), wybrany);
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(1000, 2022, 5), kwota("0"));
}

// The monthly amount is a twelfth of the yearly one, which is KW_ZM_POD where the row has it and
// otherwise comes from ULGA_POD and the first rate. For 2024 that is 3600 / 12 = 300.
TEST_F(PodatekDochodowyTest, TheMonthlyTaxReducingAmount)
{
    rok(2024, {{QStringLiteral("STAWKA1"), 12}, {QStringLiteral("KW_ZM_POD"), 3600}});
    rok(2023, {{QStringLiteral("STAWKA1"), 12}, {QStringLiteral("KW_ZM_POD"), kwota("100.06")}});
    // Computed from the tax-free amount: R(30000 * 12 / 100).
    rok(2025, {{QStringLiteral("STAWKA1"), 12}, {QStringLiteral("ULGA_POD"), 30000}});
    // 2022 always computes: R(30000 * 12 / 100) / 12 from month 7.
    rok(2022, {{QStringLiteral("STAWKA1"), 17},
               {QStringLiteral("ULGA_POD"), 30000},
               {QStringLiteral("KW_ZM_POD"), 1}});
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2024, 1), kwota("300.00"));
    // 100.06 / 12 rounds to 8.34, but twelve times that is 100.08, so the month gets 8.33 to keep
    // the year within its total.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2023, 1), kwota("8.33")); // 12 x 8.34 exceeds 100.06
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2025, 1), kwota("300.00"));
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2022, 7), kwota("300.00"));
    // Before month 7 the 17 % rate applies: 5100 / 12 = 425. The stored KW_ZM_POD of 1 plays no
    // part.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2022, 6), kwota("425.00"));
    // No row, no standard row: the previous December; month 12: 0.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2026, 5), kwota("300.00"));
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2025, 12), kwota("300.00"));
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2021, 12), kwota("0"));
    // Only one year back: 2020 has no row either.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2021, 4), kwota("0"));
}

TEST_F(PodatekDochodowyTest, TheStandardRowsStandInForAMissingYear)
{
    // Works on a copy of the definition, which is added again under the same name once it has the
    // standard rows. The lower-case field name must be found as well.
    TableDefinition rokTabela = *TableDictionary::instance().find(QStringLiteral("ROK"));
    rokTabela.standardRows = {
        {{QStringLiteral("ROK_KS"), 2030},
         {QStringLiteral("stawka1"), 10},
         {QStringLiteral("ULGA_POD"), 12000}},
        {{QStringLiteral("ROK_KS"), 2031}, {QStringLiteral("KW_ZM_POD"), 2400}},
        {{QStringLiteral("ROK_KS"), 2031}, {QStringLiteral("KW_ZM_POD"), 9999}},
    };
    QString blad;
    ASSERT_TRUE(TableDictionary::instance().add(rokTabela, &blad)) << blad.toStdString();
    // 10 % of 12000 is 1200 a year, so 100 a month.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2030, 3), kwota("100.00"));
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2031, 3), kwota("200.00")); // the first row of the year
    // 2032 has neither kind of row, so it takes December of 2031.
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2032, 3), kwota("200.00"));
    // A year with a ROK row is read from ROK.
    rok(2030, {{QStringLiteral("KW_ZM_POD"), 6000}});
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(2030, 3), kwota("500.00"));
}

TEST(PodatekDochodowyWzory, YearlyTaxReducingAmountReliefsAndFlatTax)
{
    // For 2020 and 2021 the answer is 525.12 whatever the other arguments are. In 2019 an amount
    // of 3091 counts as 3089, hence 556.02, while 2024 uses it unchanged and gives 556.38.
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2020, 99999, 50), kwota("525.12"));
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2021, 0, 0), kwota("525.12"));
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2024, 30000, 12), kwota("3600.00"));
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2019, 3091, 18), kwota("556.02"));
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(2024, 3091, 18), kwota("556.38"));

    struct {
        const char *przychod, *roczna, *miesieczna;
    } ulgi[] = {
        {"80000", "4576.47", "0"}, {"120000", "5935.29", "0"}, {"68411.99", "0", "0"},
        {"68412", "23.07", "0"},   {"133692.01", "0", "0"},    {"7000", "0", "512.35"},
        {"10000", "0", "494.59"},  {"11141.01", "0", "0"},     {"5700.99", "0", "0"},
    };
    // The same amount goes through the yearly and the monthly function, so each range is also
    // checked to give zero in the other one. Amounts a grosz outside a range give 0 too.
    for (const auto &u : ulgi) {
        EXPECT_EQ(PodatekDochodowy::ulgaDlaKlasySredniej(kwota(u.przychod)), kwota(u.roczna)) << u.przychod;
        EXPECT_EQ(PodatekDochodowy::ulgaDlaKlasySredniejZaliczkaMiesieczna(kwota(u.przychod)),
                  kwota(u.miesieczna))
            << u.przychod;
    }
    EXPECT_EQ(PodatekDochodowy::obliczPodatekLiniowy(kwota("12345.67")), kwota("2345.68"));
}
