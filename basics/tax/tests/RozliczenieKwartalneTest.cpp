/*
 * Checks which quarter a month number falls into and the Polish word for it.
 */
#include "basics/tax/RozliczenieKwartalne.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(RozliczenieKwartalne, MonthsFallIntoQuartersWithoutARangeCheck)
{
    // A fraction past the last month of a quarter counts to the next one, as with 3.5 and 9.01.
    // Numbers below 1 stay in the first quarter and 13 in the fourth.
    struct {
        const char *miesiac;
        int kwartal;
        const char *slownie;
    } przypadki[] = {
        {"1", 1, "pierwszy"},   {"3", 1, "pierwszy"},  {"4", 2, "drugi"},    {"6", 2, "drugi"},
        {"7", 3, "trzeci"},     {"9", 3, "trzeci"},    {"10", 4, "czwarty"}, {"12", 4, "czwarty"},
        {"0", 1, "pierwszy"},   {"-5", 1, "pierwszy"}, {"13", 4, "czwarty"}, {"3.5", 2, "drugi"},
        {"9.01", 4, "czwarty"},
    };
    for (const auto &p : przypadki) {
        const Decimal m = *Decimal::parse(std::string_view(p.miesiac));
        EXPECT_EQ(RozliczenieKwartalne::Kwartal(m), p.kwartal) << p.miesiac;
        EXPECT_EQ(RozliczenieKwartalne::KwartalSlownie(m), QString::fromUtf8(p.slownie)) << p.miesiac;
    }
}
