/*
 * Checks cleaning, birth date, sex and check digit apart from one another, so a number that serves
 * one test need not be valid in the others.
 */
#include "basics/identifiers/PESEL.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(PESEL, NormalizujDropsHyphensAndBlanksAndKeepsOnlyElevenCharacters)
{
    // Apart from the eleven nines, length alone decides after cleaning, so a letter passes. The
    // nines are recognised even when typed with hyphens and blanks.
    const std::pair<const char *, const char *> cases[] = {
        {"123-456 789-03", "12345678903"},
        {"1234567890", ""},
        {"123456789012", ""},
        {"99999999999", ""},
        {"999-999 999 99", ""},
        {"00000000000", "00000000000"},
        {"1234567890A", "1234567890A"},
        {" 12345678903 ", "12345678903"},
        {"", ""},
    };
    for (const auto &[typed, clean] : cases)
        EXPECT_EQ(PESEL::normalizuj(QString(typed)), QString(clean)) << typed;
}

TEST(PESEL, DataDecodesTheCenturyFromTheMonth)
{
    // Six characters are enough for a date, and the check digit is not tested: 85031512345 gives a
    // day although crc asks for a final 4. In "999231" the month 92 means December of the 1800s,
    // hence 1899.
    const std::pair<const char *, QDate> cases[] = {
        {"000101", QDate(1900, 1, 1)},        {"002101", QDate(2000, 1, 1)},
        {"004101", QDate(2100, 1, 1)},        {"006101", QDate(2200, 1, 1)},
        {"008101", QDate(1800, 1, 1)},        {"85031512345", QDate(1985, 3, 15)},
        {"02322912345", QDate(2002, 12, 29)}, {"04222912345", QDate(2004, 2, 29)},
        {"999231", QDate(1899, 12, 31)},      {"-50101", QDate(1895, 1, 1)}, // the year field reads "-5"
        {"ab0101", QDate(1900, 1, 1)},                                       // letters read as 0
    };
    for (const auto &[pesel, day] : cases)
        EXPECT_EQ(PESEL::data(QString(pesel)), day) << pesel;
}

TEST(PESEL, DataIsEmptyWhenNoDayCanBeBuilt)
{
    // 2003 is no leap year; month field 20 is month 0 of the 2000s; "0-"
    // reads as 0.
    for (const char *pesel : {"", "   ", "85031", "001301", "000100", "002001", "850-03", "032229", "000132",
                              "999912", "      12345"})
        EXPECT_TRUE(PESEL::data(QString(pesel)).isNull()) << pesel;
}

TEST(PESEL, PlecReadsTheTenthCharacter)
{
    // An even tenth digit gives K, an odd one M. The last character is not looked at, so
    // "1234567891X" gets an answer, while a letter in tenth place does not.
    const std::pair<const char *, const char *> cases[] = {
        {"12345678903", "K"},
        {"1234567891X", "M"},
        {"123456789A1", " "},
        {"1234567890", " "},
        {"12345678983", "K"},
        {"12345678973", "M"},
        {"", " "},
        {"           ", " "},
    };
    for (const auto &[pesel, sex] : cases)
        EXPECT_EQ(PESEL::plec(QString(pesel)), QString(sex)) << pesel;
}

TEST(PESEL, CrcTestsTheCheckDigit)
{
    // For 85031512344 the last digits of the products add up to 46, which asks for 4. Eleven zeros
    // pass because a sum of 0 asks for 0.
    for (const char *good : {"12345678903", "00000000000", "85031512344", "02270803624"})
        EXPECT_TRUE(PESEL::crc(QString(good))) << good;
    // The letter reads as 0 where 3 is due; other lengths never pass.
    for (const char *bad :
         {"12345678900", "99999999999", "1234567890A", "1234567890", "123456789033", "123-456789-03", ""})
        EXPECT_FALSE(PESEL::crc(QString(bad))) << bad;
}
