/*
 * Pins the values in the year profiles that the summators depend on: which PIT-36 codes use the
 * small grid, and which form positions the generic summators serve. Profiles are fetched directly
 * by year, so no form or window is needed. The tables must be extended when a year with a
 * different layout is added.
 */
#include "annual/profile/YearProfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

TEST(SumatorPIT36Wydania, SmallGridCodesFollowTheTaxYear)
{
    struct R {
        int rok;
        std::vector<int> male, standardowe;
    };
    // The same code can change sides between years: 4 is small in 2020 and 2021 but standard in
    // 2022 and 2024, and 62 is standard up to 2019 and small from 2020. The second list guards
    // against a profile that simply answers yes to everything.
    const R lata[] = {{2024, {3, 10, 62}, {4, 5, 9, 63}}, {2022, {3, 10, 62}, {4, 6}},
                      {2021, {3, 4, 62}, {5, 6, 63}},     {2020, {3, 4, 5, 6, 62}, {7, 63}},
                      {2019, {3, 6, 50}, {51, 62}},       {2018, {3, 6, 50}, {62}}};
    for (const R &r : lata) {
        auto p = YearProfile::dlaRoku(r.rok);
        for (const int k : r.male)
            EXPECT_TRUE(p->malySumatorPIT36(k)) << r.rok << " " << k;
        for (const int k : r.standardowe)
            EXPECT_FALSE(p->malySumatorPIT36(k)) << r.rok << " " << k;
    }
    EXPECT_TRUE(YearProfile::dlaRoku(2018)->notatkaSumatoraPIT36().contains(QStringLiteral("sekcje D i H")));
    EXPECT_TRUE(YearProfile::dlaRoku(2019)->notatkaSumatoraPIT36().endsWith(QStringLiteral("sekcje E i I")));
}

TEST(SumatorPIT36Wydania, GenericSummatorsServeEachYearsPositions)
{
    struct R {
        int rok, x1Pit36, x1Pit36L, x1Pit38, x2Pit36, x2Pit36L, x2Pit38, x98;
        const char *ordynacja;
    };
    // Positions move with each form layout and not steadily: the first PIT-36 one goes from 411 in
    // 2021 to 431 in 2022 and back to 411 in 2023. In each row the x2 position lies two after x1
    // on PIT-36 and one after it on PIT-36L and PIT-38.
    const R lata[] = {{2024, 411, 138, 44, 413, 139, 45, 32, "z 2023 r., poz. 2383"},
                      {2023, 411, 138, 44, 413, 139, 45, 32, "z 2023 r., poz. 2383"},
                      {2022, 431, 139, 44, 433, 140, 45, 32, "z 2012 r., poz. 749"},
                      {2021, 411, 131, 44, 413, 132, 45, 32, "z 2012 r., poz. 749"},
                      {2020, 385, 131, 44, 387, 132, 45, 32, "z 2012 r., poz. 749"},
                      {2018, 330, 110, 33, 332, 111, 34, 31, "z 2012 r., poz. 749"}};
    for (const R &r : lata) {
        const PozycjeSumatorow p = YearProfile::dlaRoku(r.rok)->pozycjeSumatorow();
        EXPECT_EQ(p.pitx1Pit36, r.x1Pit36) << r.rok;
        EXPECT_EQ(p.pitx1Pit36L, r.x1Pit36L) << r.rok;
        EXPECT_EQ(p.pitx1Pit38, r.x1Pit38) << r.rok;
        EXPECT_EQ(p.pitx2Pit36, r.x2Pit36) << r.rok;
        EXPECT_EQ(p.pitx2Pit36L, r.x2Pit36L) << r.rok;
        EXPECT_EQ(p.pitx2Pit38, r.x2Pit38) << r.rok;
        EXPECT_EQ(p.pitx2_98Pit38, r.x98) << r.rok;
        // Only the beginning of the citation is compared, so the profile's text may continue after
        // it.
        EXPECT_TRUE(p.ordynacja.startsWith(QString::fromUtf8(r.ordynacja))) << r.rok;
    }
}

} // namespace
} // namespace kl
