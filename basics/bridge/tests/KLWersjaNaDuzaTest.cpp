/*
 * Checks the step from 0 to 14 that KLWERSJANADUZA gives for a version number, with whole numbers
 * on both sides of the borders, fractions and values far outside the range.
 */
#include "basics/bridge/KLWersjaNaDuza.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(KLWERSJANADUZA, MapsVersionNumbersToEditionSteps)
{
    struct Case {
        const char *version;
        int step;
    };
    const Case cases[] = {
        {"-5", 0},
        {"0", 0},
        {"3", 0},
        {"4", 1},
        {"5", 2},
        {"6", 3},
        {"7", 4},
        {"10", 4},
        {"11", 5},
        {"12", 6},
        {"14", 6},
        {"15", 7},
        {"16", 8},
        {"18", 8},
        {"19", 9},
        {"20", 10},
        {"21", 11},
        {"22", 12},
        {"23", 13},
        {"24", 13},
        {"25", 14},
        {"1000", 14},
        // Fractions pass the equality tests of 4 to 6 by.
        {"3.5", 4},
        {"4.5", 4},
        {"5.5", 4},
        {"10.5", 5},
        {"24.5", 14},
        {"3.0", 0},
        {"4.00", 1},
    };
    for (const Case &c : cases) {
        // The result is used without a test, so each text in the table must be a valid number.
        // Text also lets it hold 4.00, which must give 1 just as 4 does.
        const Decimal n = *Decimal::parse(std::string_view(c.version));
        EXPECT_EQ(KLWERSJANADUZA(n), c.step) << c.version;
    }
}

TEST(KLWERSJANADUZA, OwnVersionsOfTheTaxYearPrograms)
{
    EXPECT_EQ(KLWERSJANADUZA(Decimal(18)), 8);
    EXPECT_EQ(KLWERSJANADUZA(Decimal(21)), 11);
    EXPECT_EQ(KLWERSJANADUZA(Decimal(22)), 12);
    EXPECT_EQ(KLWERSJANADUZA(Decimal(24)), 13);
    EXPECT_EQ(KLWERSJANADUZA(Decimal(25)), 14);
}
