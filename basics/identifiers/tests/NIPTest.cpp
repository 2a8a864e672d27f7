/*
 * Checks cleaning, comparison, check digit and key of tax numbers, with and without the country
 * prefix.
 */
#include "basics/identifiers/NIP.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(NIP, NormalizujDropsHyphensBlanksAndOnlyALeadingPL)
{
    struct Case {
        const char *typed;
        bool bezPrefiksu;
        const char *clean;
    };
    // The prefix is removed only in capitals, only at the start and only after blanks and hyphens
    // are gone, so "PL 111-111-11-11" loses it as well.
    const Case cases[] = {
        {"111-111-11-11", false, "1111111111"},
        {"PL 111-111-11-11", false, "PL1111111111"},
        {"PL 111-111-11-11", true, "1111111111"},
        {"DE1111111111", true, "DE1111111111"},
        {"1111111111PL", true, "1111111111PL"},
        {"pl1111111111", true, "pl1111111111"},
        {"12-34", true, "1234"},
        {"", true, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NIP::normalizuj(QString(c.typed), c.bezPrefiksu), QString(c.clean)) << c.typed;
}

TEST(NIP, TenSamComparesCleanedNumbers)
{
    EXPECT_TRUE(NIP::tenSam(QString("PL1111111111"), QString("111 111 11 11")));
    EXPECT_TRUE(NIP::tenSam(QString("111-111-11-11"), QString("PL 1111111111")));
    EXPECT_FALSE(NIP::tenSam(QString("1111111111"), QString("1111111112")));
    // An extra digit makes a different number; nothing is cut to ten characters before the
    // comparison.
    EXPECT_FALSE(NIP::tenSam(QString("1111111111"), QString("11111111110")));
    EXPECT_FALSE(NIP::tenSam(QString("DE1111111111"), QString("1111111111")));
}

TEST(NIP, CrcTestsTheCheckDigitOfACleanNumber)
{
    // Ten ones give a sum of 45, and 45 % 11 is 1. Ten zeros pass too, since the sum and the check
    // digit are both 0.
    for (const char *good : {"1111111111", "0000000000", "5260250274", "7740001454"})
        EXPECT_TRUE(NIP::crc(QString(good))) << good;
    // Remainder 10 matches no digit; typed forms have the wrong length.
    for (const char *bad : {"1111111112", "PL1111111111", "111-111-11-11", "1234567890", "1234567899",
                            "123456789A", "111111111", ""})
        EXPECT_FALSE(NIP::crc(QString(bad))) << bad;
}

TEST(NIP, KluczIsSeventeenCharactersWithThePrefixKept)
{
    // Ten characters get seven blanks, twelve get five, and a longer text is cut to 17.
    EXPECT_EQ(NIP::klucz(QString("111-111-11-11")), QString("1111111111       "));
    EXPECT_EQ(NIP::klucz(QString("PL1111111111")), QString("PL1111111111     "));
    EXPECT_EQ(NIP::klucz(QString("PL 111 111 11 11")), NIP::klucz(QString("PL111-111-11-11")));
    EXPECT_EQ(NIP::klucz(QString("")), QString(17, QLatin1Char(' ')));
    EXPECT_EQ(NIP::klucz(QString("123456789012345678901")), QString("12345678901234567"));
}
