/*
 * Checks OBLICZPODATEKWGSKALI against tables of bases and expected taxes for 2018 to 2024. The
 * scale reaches it in two ways: passed in as a SkalaPodatku, or taken from the installed profile.
 * Installing a profile changes state shared by the whole process, so the tests that do it put the
 * previous one back.
 */
#include "annual/engine/sections/PodatekWgSkali.h"
#include "annual/profile/YearProfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl {
namespace {

// Amounts are written as text to stay exact decimals. The parse result is dereferenced unchecked,
// so the literal must be a valid number.
Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

struct Przypadek {
    const char *podstawa;
    const char *podatek;
};

TEST(PodatekWgSkali, ScaleOfTheReformYearsOnATableOfBases)
{
    // Worked values: 50000.50 gives 20000.50 * 0.12 = 2400.06, and 200000 gives 10800 + 80000 *
    // 0.32 = 36400. Bases next to 30000 and 120000 pin both thresholds.
    const Przypadek przypadki[] = {
        {"0", "0"},
        {"-5000", "0"},
        {"29999", "0"},
        {"30000", "0"},
        {"30001", "0.12"},
        {"50000.50", "2400.06"},
        {"120000", "10800"},
        {"119999.99", "10799.9988"},
        {"120001", "10800.32"},
        {"120000.01", "10800.0032"},
        {"200000", "36400"},
        {"0.01", "0"},
    };
    for (const int rok : {2022, 2023, 2024}) {
        const std::optional<SkalaPodatku> skala = YearProfile::dlaRoku(rok)->skalaPodatku();
        // Has to stop the test here, since the loop below dereferences the scale.
        ASSERT_TRUE(skala) << rok;
        for (const Przypadek &p : przypadki)
            EXPECT_EQ(OBLICZPODATEKWGSKALI(d(p.podstawa), *skala), d(p.podatek)) << rok << " " << p.podstawa;
    }
}

TEST(PodatekWgSkali, YearsBeforeTheReformSlideTheirReducingAmount)
{
    // Rounded to six places: beyond the threshold the sliding amount's
    // quotient does not end; the forms round the tax to whole złoty anyway.
    struct R {
        const char *podstawa, *p2018, *p2019, *p2020;
    };
    // In 2018, 18% of 13000 is 2340, so 1783.98 implies a reduction of 556.02. From 127000 to
    // 200000 each column grows by 73000 * 0.32 = 23360, as the reducing amount no longer changes.
    const R przypadki[] = {
        {"-100", "0", "0", "0"},
        {"5000", "0", "0", "0"},
        {"8000", "0", "0", "0"},
        {"10000", "713.592", "703.68", "673.952"},
        {"13000", "1783.98", "1759.2", "1684.88"},
        {"30000.55", "4844.079", "4776.797625", "4574.9735"},
        {"85528", "14839.02", "14632.92", "14014.64"},
        {"85529", "14839.353407", "14633.253221", "14014.972662"},
        {"100000", "19664.087813", "19455.293854", "18828.925"},
        {"127000", "28666.08", "28452.26", "27810.8"},
        {"200000", "52026.08", "51812.26", "51170.8"},
    };
    for (const int rok : {2018, 2019, 2020, 2021}) {
        auto p = YearProfile::dlaRoku(rok);
        // These years offer no fixed scale to pass in, so the calculation has to go through the
        // installed profile.
        EXPECT_FALSE(p->skalaPodatku()) << rok;
        p->zamroz();
        const auto poprzedni = zainstalujProfil(p);
        for (const R &r : przypadki) {
            // 2021 falls to the last branch and is expected to match 2020.
            const char *oczekiwany = rok == 2018 ? r.p2018 : rok == 2019 ? r.p2019 : r.p2020;
            EXPECT_EQ(OBLICZPODATEKWGSKALI(d(r.podstawa)).rounded(6), d(oczekiwany))
                << rok << " " << r.podstawa;
        }
        // Reached even after a mismatch, because EXPECT_EQ does not leave the loop.
        zainstalujProfil(poprzedni);
    }
}

TEST(PodatekWgSkali, InstalledProgramDecidesTheScale)
{
    // The model year's profile is used until a program installs its own.
    EXPECT_EQ(OBLICZPODATEKWGSKALI(d("120001")), d("10800.32"));
    auto p2022 = YearProfile::dlaRoku(2022);
    p2022->zamroz();
    auto poprzedni = zainstalujProfil(p2022);
    EXPECT_EQ(OBLICZPODATEKWGSKALI(d("120001")), d("10800.32"));
    // Restored so that the result of later tests does not depend on their order.
    zainstalujProfil(poprzedni);
}

} // namespace
} // namespace kl
