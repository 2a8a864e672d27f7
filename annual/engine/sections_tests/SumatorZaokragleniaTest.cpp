/*
 * Checks the rounding and limiting helpers of the summator modules on exact decimal values.
 * Modules that have their own copy of a helper are run through the same cases, so a change to one
 * copy that is not made in the others shows up here.
 */
#include "annual/engine/summators/SumatorZaokraglenia.h"

#include <gtest/gtest.h>

#include <functional>

namespace kl {
namespace {

// Dereferences the parse result directly, so the text must be a valid number.
Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

TEST(SumatorZaokraglenia, RoundingUpToGroszeDropsNoiseBelowAMillionth)
{
    // Rounds towards positive infinity, which is why -12.345 becomes -12.34. An excess of
    // 0.0000004 is dropped as noise, but exactly 0.000001 already counts and lifts 12.340001 to
    // 12.35.
    const std::pair<const char *, const char *> przypadki[] = {
        {"12.34", "12.34"},      {"12.341", "12.35"},    {"12.3400004", "12.34"},
        {"12.340002", "12.35"},  {"12.340001", "12.35"}, {"0", "0"},
        {"-12.345", "-12.34"},   {"-12.341", "-12.34"},  {"0.001", "0.01"},
        {"99.999999", "100.00"},
    };
    for (const auto &[kwota, wynik] : przypadki) {
        EXPECT_EQ(PITX1ZAOKRAGLIJGROSZEWGORE(d(kwota)), d(wynik)) << kwota;
        EXPECT_EQ(PITX2ZAOKRAGLIJGROSZEWGORE(d(kwota)), d(wynik)) << kwota;
    }
}

TEST(SumatorZaokraglenia, EveryModuleRoundsAndCapsAlike)
{
    using Jedno = std::function<Decimal(const Decimal &)>;
    // The three arrays list the modules in the same order, so index m picks one module throughout.
    // A lambda supplies the extra argument that the PITX2 version takes.
    const Jedno doZlotowki[] = {PITX1ZAOKRAGLIJDOZLOTOWKI,
                                [](const Decimal &k) { return PITX2ZAOKRAGLIJDOZLOTOWKI(k, 0); },
                                PITX2_98ZAOKRAGLIJDOZLOTOWKI};
    const Jedno doGrosza[] = {PITX1ZAOKRAGLIJ, PITX2ZAOKRAGLIJ, PITX2_98ZAOKRAGLIJ};
    const std::function<Decimal(const Decimal &, const Decimal &)> limity[] = {PITX1LIMITUJ, PITX2LIMITUJ,
                                                                               PITX2_98LIMITUJ};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(doZlotowki[m](d("1234.49")), d("1234")) << m;
        EXPECT_EQ(doZlotowki[m](d("1234.50")), d("1235")) << m; // the printed forms' half up
        // Halves move away from zero, so -1234.50 becomes -1235 and not -1234.
        EXPECT_EQ(doZlotowki[m](d("-1234.50")), d("-1235")) << m;
        EXPECT_EQ(doGrosza[m](d("10.004")), d("10.00")) << m;
        EXPECT_EQ(doGrosza[m](d("10.005")), d("10.01")) << m;
        EXPECT_EQ(limity[m](d("150"), d("100")), d("100")) << m;
        EXPECT_EQ(limity[m](d("80"), d("100")), d("80")) << m;
        EXPECT_EQ(limity[m](d("100"), d("100")), d("100")) << m;
        // The limit is a plain minimum without a floor at zero: -5 stays below a limit of 0, and a
        // limit of -1 turns 5 into -1.
        EXPECT_EQ(limity[m](d("-5"), d("0")), d("-5")) << m;
        EXPECT_EQ(limity[m](d("5"), d("-1")), d("-1")) << m;
    }
    // The forms' second argument does not change the rounding to whole złoty.
    EXPECT_EQ(PITX2ZAOKRAGLIJDOZLOTOWKI(d("7.6"), 2), d("8"));
}

} // namespace
} // namespace kl
