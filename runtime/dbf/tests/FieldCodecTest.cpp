/*
 * Checks the conversion between field bytes and values without any table file. Numbers, dates,
 * logicals, memo pointers and text go through their own functions, and the last test stores whole
 * values into a record by way of encodeField. Output buffers have exactly the field's width and no
 * terminating zero, and refused values must leave a record as it was.
 */
#include "runtime/dbf/FieldCodec.h"

#include <gtest/gtest.h>

#include <string>

using namespace kl;
using namespace kl::dbf;

namespace {

// Parses without a check, so the argument must be a valid number.
Decimal dec(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// The buffer starts as '#' signs, which are returned with a refusal to show that nothing was
// written.
std::string formatted(const char *value, int length, int decimals)
{
    std::string out(size_t(length), '#');
    if (!formatNumber(dec(value), length, decimals, out.data()))
        return "refused:" + out;
    return out;
}

} // namespace

// The width counts the sign and the point: -0.50 needs five places, so in four it loses its zero.
// 99.995 becomes 100.00, six wide, and no longer fits five. The last case has 29 digits before the
// point, more than a double could hold exactly.
TEST(DbfFieldCodec, NumbersAreWrittenRightAlignedAndRounded)
{
    struct Case {
        const char *value;
        int length, decimals;
        const char *bytes;
    } cases[] = {
        {"1234.56", 14, 2, "       1234.56"},
        {"-3703.68", 14, 2, "      -3703.68"},
        {"0", 14, 2, "          0.00"},
        {"7", 6, 0, "     7"},
        {"2.5", 6, 2, "  2.50"},   // fewer places than the field: padded
        {"2.345", 6, 2, "  2.35"}, // more: rounded half away from zero
        {"-2.345", 6, 2, " -2.35"},
        {"-0.004", 6, 2, "  0.00"}, // no negative zero
        {"0.5", 3, 2, ".50"},       // the leading zero goes only where needed
        {"-0.5", 4, 2, "-.50"},
        {"999999", 6, 0, "999999"},
        {"1000000", 6, 0, "refused:######"}, // never asterisks, never the neighbour's bytes
        {"99.995", 5, 2, "refused:#####"},   // rounding carries past the width
        {"-12345", 6, 0, "-12345"},
        {"-123456", 6, 0, "refused:######"},
        {"12345678901234567890123456789.12", 32, 2, "12345678901234567890123456789.12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatted(c.value, c.length, c.decimals), c.bytes)
            << c.value << " N " << c.length << "." << c.decimals;
}

TEST(DbfFieldCodec, NumbersAreReadLikeXbase)
{
    struct Case {
        const char *bytes;
        int decimals;
        const char *value;
        int scale;
    } cases[] = {
        {"       1234.56", 2, "1234.56", 2},
        {"      -3703.68", 2, "-3703.68", 2},
        {"              ", 2, "0", 2}, // blank is zero, with the field's places
        {"    12", 2, "12", 2},        // another writer left out the places
        {"******", 2, "0", 2},         // an overflowed number
        {" 12abc", 0, "12", 0},        // read as far as it goes, as VAL does
        {"  +7.5", 1, "7.5", 1},
        {"  1.234", 2, "1.234", 3}, // more places than declared are kept, not rounded
        {"1234567890123456789012345", 0, "1234567890123456789012345", 0},
    };
    for (const Case &c : cases) {
        // Decimals compare equal whatever their scale, as 0 and 0.00 do here, so the scale needs a
        // check of its own.
        const Decimal d = parseNumber(c.bytes, c.decimals);
        EXPECT_EQ(d, dec(c.value)) << c.bytes;
        EXPECT_EQ(d.scale(), c.scale) << c.bytes;
    }
}

TEST(DbfFieldCodec, DatesLogicalsAndMemoPointers)
{
    EXPECT_EQ(parseDate("20240229"), QDate(2024, 2, 29));
    EXPECT_TRUE(parseDate("        ").isNull());
    EXPECT_TRUE(parseDate("20230229").isNull()); // no such day
    EXPECT_TRUE(parseDate("2024 1 1").isNull());
    char d[8];
    ASSERT_TRUE(formatDate(QDate(7, 3, 9), d));
    EXPECT_EQ(std::string(d, 8), "00070309");
    // A null date is a valid value and is stored as eight blanks; a year of five digits is refused
    // because it has no room.
    ASSERT_TRUE(formatDate(QDate(), d));
    EXPECT_EQ(std::string(d, 8), "        ");
    EXPECT_FALSE(formatDate(QDate(10000, 1, 1), d));

    for (char c : {'T', 't', 'Y', 'y'})
        EXPECT_TRUE(parseLogical(c)) << c;
    for (char c : {'F', 'f', 'N', 'n', ' ', '?'})
        EXPECT_FALSE(parseLogical(c)) << c;

    EXPECT_EQ(parseMemoPointer("         7"), 7u);
    EXPECT_EQ(parseMemoPointer("0000000012"), 12u);
    EXPECT_EQ(parseMemoPointer("          "), 0u);
    // A pointer of four bytes is binary, low byte first, so 10 00 00 01 reads as 0x01000010. The
    // explicit length is needed because the literal contains zero bytes.
    EXPECT_EQ(parseMemoPointer(std::string_view("\x10\x00\x00\x01", 4)), 0x01000010u);
    EXPECT_EQ(parseMemoPointer("      1x  "), std::nullopt);
    EXPECT_EQ(parseMemoPointer("   1  2   "), std::nullopt);
    // All digits, yet refused: the number is above 4294967295, the most that 32 bits hold.
    EXPECT_EQ(parseMemoPointer("9999999999"), std::nullopt);
    char p[10];
    formatMemoPointer(42, p, 10);
    EXPECT_EQ(std::string(p, 10), "        42");
    // Block 0 stands for no memo and is written as blanks, which parse back to 0.
    formatMemoPointer(0, p, 10);
    EXPECT_EQ(std::string(p, 10), "          ");
}

TEST(DbfFieldCodec, TextIsCutToTheWidthInCodePage852)
{
    char out[6];
    formatText(QString::fromUtf8("Łódź i Kraków"), out, 6);
    // The cut counts code page bytes, one per letter, so six letters fit where UTF-8 would need
    // nine bytes. The literal is split before the d because d is a hex digit and would be taken
    // into the \xA2 escape.
    EXPECT_EQ(std::string(out, 6), "\x9D\xA2"
                                   "d\xAB i");
    formatText(QStringLiteral("ab"), out, 6);
    EXPECT_EQ(std::string(out, 6), "ab    ");
}

TEST(DbfFieldCodec, ValuesOfTheWrongKindAreRefusedAndLeaveTheRecord)
{
    Field f = Field::number("KWOTA", 5, 2);
    // The field covers bytes 1 to 5 of the record; the '#' on either side shows any write outside
    // it.
    f.offset = 1;
    std::string rec = "#=====#";
    QString error;
    // Text is refused for a numeric field even when it reads as a number.
    EXPECT_FALSE(encodeField(f, Value(QStringLiteral("12")), rec.data(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("KWOTA"))) << error.toStdString();
    EXPECT_FALSE(encodeField(f, Value(Decimal(-99)), rec.data(), &error)); // "-99.00" is 6 wide
    EXPECT_TRUE(error.contains(QLatin1String("does not fit"))) << error.toStdString();
    EXPECT_EQ(rec, "#=====#");
    // -9.50 is exactly five wide, so it fills the field and leaves both '#' signs alone.
    EXPECT_TRUE(encodeField(f, Value(dec("-9.5")), rec.data(), &error));
    EXPECT_EQ(rec, "#-9.50#");
}
