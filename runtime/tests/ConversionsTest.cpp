/*
 * Pins down the conversions between numbers, dates, logicals and text, largely through tables of
 * inputs and expected results. The formatting tests cover widths, rounding and overflow, and the
 * parsing tests cover how much of a text each function accepts. The stored-text tests send a value
 * through toText and fromText and expect the same value back. The date separator is shared state,
 * so the test that changes it must put the dot back for the tests that follow.
 */
#include "runtime/Conversions.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kl;

namespace {

// value() throws on a text that does not parse, so a mistyped case fails its test instead of
// passing as zero.
Decimal dec(const char *text)
{
    return Decimal::parse(std::string_view(text)).value();
}

} // namespace

TEST(Conversions, StrRightAlignsRoundsAndOverflowsToAsterisks)
{
    const std::optional<int> none;
    // With no width, the integer part gets ten columns and the decimals come on top, so 1.5 fills
    // twelve characters. With a width, sign and point count too: -123.456 with two decimals needs
    // the seven characters of -123.46, so a width of 6 gives asterisks.
    struct Case {
        const char *number;
        std::optional<int> width, decimals;
        const char *expected;
    } cases[] = {
        {"123", none, none, "       123"},
        {"-123", none, none, "      -123"},
        {"1.5", none, none, "         1.5"}, // own decimals after ten integer columns
        {"1.50", none, none, "         1.50"},
        {"2.5", 3, none, "  3"}, // a width alone means no decimals
        {"-2.5", 3, none, " -3"},
        {"2.4", 3, none, "  2"},
        {"3.14159", 8, 2, "    3.14"},
        {"-0.005", 6, 2, " -0.01"},
        {"0.004", 5, 2, " 0.00"},
        {"-0.004", 5, 2, " 0.00"}, // no minus for a rounded zero
        {"1", 5, 3, "1.000"},
        {"1234", 3, none, "***"},
        {"-123.456", 6, 2, "******"},
        {"12345678901", none, none, "**********"},
        {"12.5", 0, none, "        12.5"}, // a width below 1 counts as none
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(dec(c.number), c.width, c.decimals), QString::fromUtf8(c.expected)) << c.number;
}

TEST(Conversions, StrTrimAndStrZero)
{
    EXPECT_EQ(strTrim(Decimal(2023)), QStringLiteral("2023"));
    EXPECT_EQ(strTrim(Decimal(7), std::nullopt, 2), QStringLiteral("7.00"));
    EXPECT_EQ(strTrim(dec("4.12345"), std::nullopt, 4), QStringLiteral("4.1235"));
    EXPECT_EQ(strTrim(dec("-1.005"), std::nullopt, 2), QStringLiteral("-1.01"));
    // Without a width a big amount is never cut to asterisks.
    EXPECT_EQ(strTrim(dec("123456789012.34")), QStringLiteral("123456789012.34"));
    // A width still limits the text before the padding is trimmed: 5.0 fits in six columns and
    // loses its blanks, while 1234 overflows three.
    EXPECT_EQ(strTrim(Decimal(5), 6, 1), QStringLiteral("5.0"));
    EXPECT_EQ(strTrim(Decimal(1234), 3), QStringLiteral("***"));

    EXPECT_EQ(strZero(Decimal(42), 6), QStringLiteral("000042"));
    // The sign takes one of the five columns and stands before the zeros.
    EXPECT_EQ(strZero(Decimal(-5), 5), QStringLiteral("-0005"));
    EXPECT_EQ(strZero(dec("3.5"), 6, 2), QStringLiteral("003.50"));
    EXPECT_EQ(strZero(Decimal(123), 2), QStringLiteral("**"));
}

TEST(Conversions, AbsurdDecimalCountsFromStoredTextsStayBounded)
{
    // A stored text asked STR for more decimals than any field holds.
    const int huge = std::numeric_limits<int>::max();
    // Without a width, str caps the whole field at 65535 characters. With a width of 12 the
    // decimals cannot fit, which gives asterisks. strTrim caps the decimals themselves, so its
    // text is two characters longer, for the digit and the point.
    EXPECT_EQ(str(Decimal(1), std::nullopt, huge).size(), 65535);
    EXPECT_EQ(str(Decimal(1), 12, huge), QString(12, QLatin1Char('*')));
    EXPECT_EQ(strTrim(Decimal(1), std::nullopt, huge), QStringLiteral("1.") + QString(65535, QLatin1Char('0')));
}

TEST(Conversions, ValReadsTheLeadingNumber)
{
    // Leading blanks are skipped, but a sign must touch its digits, so "- 5" gives 0. A comma or
    // an exponent ends the number: "1,5" and "1e3" both give 1.
    struct Case {
        const char *text;
        const char *expected;
        int scale;
    } cases[] = {
        {"  12.50abc", "12.50", 2},
        {"-3", "-3", 0},
        {"+7", "7", 0},
        {".5", "0.5", 1},
        {"12.", "12", 0},
        {"1,5", "1", 0},
        {"abc", "0", 0},
        {"", "0", 0},
        {"- 5", "0", 0},
        {"1e3", "1", 0},
    };
    for (const Case &c : cases) {
        const Decimal v = val(QString::fromUtf8(c.text));
        EXPECT_EQ(v, dec(c.expected)) << c.text;
        // Equality ignores trailing zeros, so the decimals kept from the text, two for 12.50, need
        // a check of their own.
        EXPECT_EQ(v.scale(), c.scale) << c.text;
    }
}

TEST(Conversions, DtosAndStod)
{
    EXPECT_EQ(dtos(QDate(2024, 2, 29)), QStringLiteral("20240229"));
    EXPECT_EQ(dtos(QDate(987, 1, 2)), QStringLiteral("09870102"));
    EXPECT_EQ(dtos(QDate()), QStringLiteral("        "));

    EXPECT_EQ(stod(u"20240229"), QDate(2024, 2, 29));
    // Only the first eight characters count, and what follows them is ignored.
    EXPECT_EQ(stod(u"20240131 reszta"), QDate(2024, 1, 31));
    // The first two have the right shape but name no real day: 2023 is not a leap year, and there
    // is no month 13.
    for (const char *bad : {"20230229", "20241301", "        ", "2024", "2024013x", "", "00000000"})
        EXPECT_TRUE(stod(QString::fromUtf8(bad)).isNull()) << bad;
}

TEST(Conversions, DtocAndCtodFollowTheDateSeparator)
{
    EXPECT_EQ(dtoc(QDate(2024, 3, 5)), QStringLiteral("05.03.2024"));
    EXPECT_EQ(dtoc(QDate()), QStringLiteral("  .  .    "));
    EXPECT_EQ(ctod(u"05.03.2024"), QDate(2024, 3, 5));
    EXPECT_EQ(ctod(u" 5.3.2024 "), QDate(2024, 3, 5));
    // A slash is accepted although the separator in force is the dot.
    EXPECT_EQ(ctod(u"05/03/2024"), QDate(2024, 3, 5));
    // Unlike stod, ctod refuses trailing characters, and it also refuses a two-digit year.
    for (const char *bad : {"31.02.2024", "  .  .    ", "", "05.03.24", "abc", "05.03.2024x", "123.01.2024"})
        EXPECT_TRUE(ctod(QString::fromUtf8(bad)).isNull()) << bad;

    setDateSeparator(QLatin1Char('-'));
    EXPECT_EQ(dtoc(QDate(2024, 12, 1)), QStringLiteral("01-12-2024"));
    EXPECT_EQ(dtoc(QDate()), QStringLiteral("  -  -    "));
    EXPECT_EQ(ctod(dtoc(QDate(2024, 12, 1))), QDate(2024, 12, 1));
    setDateSeparator(QLatin1Char('.'));
    EXPECT_EQ(dateSeparator(), QLatin1Char('.'));
}

TEST(Conversions, StoredTextRoundTripsEachSimpleKind)
{
    struct Case {
        Value value;
        const char *text;
    } cases[] = {
        {Value("abc  "), "abc  "},
        {Value(dec("1.50")), "1.50"},
        {Value(dec("-0.125")), "-0.125"},
        {Value(dec("12345678901234567890.12")), "12345678901234567890.12"},
        {Value(true), "T"},
        {Value(false), "F"},
        {Value(QDate(2024, 1, 31)), "20240131"},
        {Value(QDate()), ""},
        {Value(), ""},
    };
    for (const Case &c : cases) {
        const QString text = toText(c.value);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        // The text does not carry its kind: an empty text stands for both an empty date and
        // undefined. The caller therefore has to supply the kind.
        auto back = fromText(text, c.value.kind());
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(*back, c.value) << c.text;
        if (c.value.isNumber()) {
            EXPECT_EQ(back->number().scale(), c.value.number().scale()) << c.text;
        }
    }
}

TEST(Conversions, FromTextRefusesWhatIsNoFormOfTheKind)
{
    EXPECT_EQ(fromText(QStringLiteral(" "), Value::Kind::Number), Value(0));
    EXPECT_EQ(fromText(QStringLiteral(".t."), Value::Kind::Logical), Value(true));
    EXPECT_EQ(fromText(QStringLiteral("n"), Value::Kind::Logical), Value(false));
    EXPECT_EQ(fromText(QStringLiteral("        "), Value::Kind::Date), Value(QDate()));
    // val would read 12 from this; a stored text must be a number as a whole.
    EXPECT_FALSE(fromText(QStringLiteral("12x"), Value::Kind::Number));
    EXPECT_FALSE(fromText(QStringLiteral("tak"), Value::Kind::Logical));
    EXPECT_FALSE(fromText(QStringLiteral("2024013"), Value::Kind::Date));
    // The printed form of a date is not its stored form, which is eight digits.
    EXPECT_FALSE(fromText(QStringLiteral("31.01.2024"), Value::Kind::Date));
    EXPECT_FALSE(fromText(QStringLiteral("20240230"), Value::Kind::Date));
    EXPECT_FALSE(fromText(QStringLiteral("{}"), Value::Kind::Array));
    // An array has no text form, so toText gives an empty text for it.
    EXPECT_TRUE(toText(Value::array({Value(1)})).isEmpty());
}
