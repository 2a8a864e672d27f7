/*
 * Tests the decimal type: parsing, printing, rounding, exact arithmetic, division, comparison and
 * the limits of its range. Most numbers enter as text through one helper, which keeps binary
 * floating point out of the expectations. Equality ignores the number of decimals, so the scale or
 * the printed text is checked where the digits held matter.
 */
#include "runtime/Decimal.h"

#include <gtest/gtest.h>

#include <stdexcept>

using kl::Decimal;
using kl::Rounding;

// An ASSERT macro needs a void function, so a text that does not parse is recorded as a failure
// here and the test goes on with zero.
static Decimal D(const char *s)
{
    auto d = Decimal::parse(std::string_view(s));
    EXPECT_TRUE(d.has_value()) << s;
    return d.value_or(Decimal());
}

TEST(Decimal, ParsesAndPrints)
{
    // The shortest form drops trailing zeros, so 12,50 prints as 12.5. The fixed form rounds
    // halves away from zero: -0.5 without decimals gives -1, and .25 with one gives 0.3.
    struct Case {
        const char *in;
        const char *shortest;
        int decimals;
        const char *fixed;
    } cases[] = {
        {"0", "0", 2, "0.00"},
        {"123.45", "123.45", 2, "123.45"},
        {"-0.5", "-0.5", 0, "-1"},
        {" 12,50 ", "12.5", 3, "12.500"},
        {"+7", "7", 1, "7.0"},
        {"-1234567890123.99", "-1234567890123.99", 1, "-1234567890124.0"},
        {".25", "0.25", 1, "0.3"},
        {"-0.004", "-0.004", 2, "0.00"}, // a rounded-away minus is not printed
    };
    for (const auto &c : cases) {
        Decimal d = D(c.in);
        EXPECT_EQ(d.toString(), QString::fromLatin1(c.shortest)) << c.in;
        EXPECT_EQ(d.toString(c.decimals), QString::fromLatin1(c.fixed)) << c.in;
    }
    // parse takes the whole text or nothing, apart from outer blanks; parseLeading below stops at
    // the first character that does not fit.
    for (const char *bad : {"", " ", "-", "1.2.3", "12a", "1e5", "--1", "1 2"})
        EXPECT_FALSE(Decimal::parse(std::string_view(bad)).has_value()) << bad;
    EXPECT_EQ(Decimal::parseLeading(u"12.5 zł"), D("12.5"));
    EXPECT_EQ(Decimal::parseLeading(u"abc"), Decimal());
}

TEST(Decimal, RoundsHalvesAwayFromZeroAndFloorsDown)
{
    // The negative rows tell the modes apart: -2.5 goes to -3 by Floor but to -2 by TowardZero.
    // 1.2449 shows that rounding happens in one step, since going through 1.245 would end at 1.25.
    struct Case {
        const char *in;
        int decimals;
        const char *half, *floor, *ceil, *cut;
    } cases[] = {
        {"2.5", 0, "3", "2", "3", "2"},
        {"-2.5", 0, "-3", "-3", "-2", "-2"},
        {"0.125", 2, "0.13", "0.12", "0.13", "0.12"},
        {"-0.125", 2, "-0.13", "-0.13", "-0.12", "-0.12"},
        {"1.2449", 2, "1.24", "1.24", "1.25", "1.24"},
        {"-1.2449", 2, "-1.24", "-1.25", "-1.24", "-1.24"},
        {"99.995", 2, "100", "99.99", "100", "99.99"},
        {"3", 2, "3", "3", "3", "3"},
    };
    for (const auto &c : cases) {
        Decimal d = D(c.in);
        EXPECT_EQ(d.rounded(c.decimals, Rounding::HalfAwayFromZero), D(c.half)) << c.in;
        EXPECT_EQ(d.rounded(c.decimals, Rounding::Floor), D(c.floor)) << c.in;
        EXPECT_EQ(d.rounded(c.decimals, Rounding::Ceiling), D(c.ceil)) << c.in;
        EXPECT_EQ(d.rounded(c.decimals, Rounding::TowardZero), D(c.cut)) << c.in;
    }
}

TEST(Decimal, ArithmeticIsExact)
{
    // 0.1 + 0.2 is exactly 0.3, unlike binary floating point.
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ(D("1234.56") - D("0.57"), D("1233.99"));
    EXPECT_EQ(D("1234.56") * D("0.19"), D("234.5664"));
    EXPECT_EQ(D("-3.5") * D("2"), D("-7"));
    // The decimals of the factors add up: two and two give four.
    EXPECT_EQ((D("1234.56") * D("0.19")).scale(), 4);
    // A thousand additions would let a binary fraction drift; here the sum must be exactly 10.
    Decimal sum;
    for (int i = 0; i < 1000; ++i)
        sum += D("0.01");
    EXPECT_EQ(sum, D("10"));
    EXPECT_EQ(sum.toString(2), QStringLiteral("10.00"));
}

TEST(Decimal, DividesToTheAskedPrecision)
{
    EXPECT_EQ(*D("1").divided(D("3"), 4), D("0.3333"));
    EXPECT_EQ(*D("2").divided(D("3"), 4), D("0.6667"));
    EXPECT_EQ(*D("-2").divided(D("3"), 4), D("-0.6667"));
    // Floor goes down, not towards zero, so -2/3 ends at -0.6667 while 2/3 in the next line ends
    // at 0.6666.
    EXPECT_EQ(*D("-2").divided(D("3"), 4, Rounding::Floor), D("-0.6667"));
    EXPECT_EQ(*D("2").divided(D("3"), 4, Rounding::Floor), D("0.6666"));
    // The asked decimals limit the quotient only; the divisor keeps its own two.
    EXPECT_EQ(*D("100").divided(D("0.25"), 0), D("400"));
    EXPECT_EQ(*D("0.005").divided(D("1000"), 2), D("0"));
    EXPECT_EQ(*D("5").divided(D("2"), 0), D("3"));
    // Division by zero gives an empty optional and no exception, so callers must test the result
    // before using it.
    EXPECT_FALSE(D("5").divided(D("0"), 2).has_value());
}

TEST(Decimal, ComparesAcrossScales)
{
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_LT(D("-2"), D("-1.99"));
    EXPECT_GT(D("0.001"), D("0"));
    EXPECT_LT(D("-0.001"), D("0"));
    EXPECT_EQ(D("-0"), D("0"));
}

TEST(Decimal, LargeValuesKeepDigitsOrOverflowLoudly)
{
    // Twenty-two digits are more than a 64-bit integer holds, and the added cent carries through
    // all of them.
    Decimal big = D("99999999999999999999.99"); // beyond any amount a firm books
    EXPECT_EQ((big + D("0.01")).toString(), QStringLiteral("100000000000000000000"));
    // 18 decimals times 18 decimals: the product keeps 18, rounded once.
    EXPECT_EQ(D("0.000000000000000001") * D("0.5"), D("0.000000000000000001"));
    EXPECT_EQ(D("1.000000000000000001") * D("3"), D("3.000000000000000003"));
    Decimal huge = D("10000000000000000000000000000000000000"); // 1e37
    // The product, 1e39, is too large to hold, and it must throw because a wrapped amount would
    // look like any other number.
    EXPECT_THROW(huge * D("100"), std::overflow_error);
    EXPECT_EQ(D("12.34").toInt64(), 12);
    // The fraction is cut, not rounded; rounding would give -13.
    EXPECT_EQ(D("-12.99").toInt64(), -12);
    // too many decimals in a text are rounded to what can be held
    EXPECT_EQ(D("0.1234567890123456789"), D("0.123456789012345679"));
}
