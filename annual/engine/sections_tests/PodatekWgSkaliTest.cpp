#include "annual/engine/sections/PodatekWgSkali.h"
#include "annual/profile/YearProfile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl {
namespace {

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
        ASSERT_TRUE(skala) << rok;
        for (const Przypadek &p : przypadki)
            EXPECT_EQ(OBLICZPODATEKWGSKALI(d(p.podstawa), *skala), d(p.podatek)) << rok << " " << p.podstawa;
    }
}

TEST(PodatekWgSkali, InstalledProgramDecidesTheScale)
{
    // The model year's profile is used until a program installs its own.
    EXPECT_EQ(OBLICZPODATEKWGSKALI(d("120001")), d("10800.32"));

    auto p2021 = YearProfile::dlaRoku(2021);
    EXPECT_FALSE(p2021->skalaPodatku());
    p2021->zamroz();
    auto poprzedni = zainstalujProfil(p2021);
    // That year's own variant computes its sliding scale; the model's never
    // stands in for it.
    EXPECT_THROW(OBLICZPODATEKWGSKALI(d("50000")), std::logic_error);
    zainstalujProfil(poprzedni);
}

} // namespace
} // namespace kl
