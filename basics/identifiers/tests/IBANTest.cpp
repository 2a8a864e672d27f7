/*
 * Checks the calculation of check digits, the remainder behind it and the display form. Most
 * expected numbers are written out, and one test verifies finished numbers by taking their
 * remainder.
 */
#include "basics/identifiers/IBAN.h"
#include "suite/functions/RaiseError.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(IBAN, CalculateCrcPutsTheCheckDigitsInPlace)
{
    // Whatever stands in the check places is ignored, so 00 and 99 lead to the same result. In the
    // GB number the letters NWBK enter the calculation as 23 32 11 20.
    const std::pair<const char *, const char *> cases[] = {
        {"00 1010 0071 2222 1111 1111 1100", "74101000712222111111111100"},
        {"PL00 1010 0071 2222 1111 1111 1100", "PL74101000712222111111111100"},
        {"99101000712222111111111100", "74101000712222111111111100"},
        {"PL99-1010-0071-2222-1111-1111-1100", "PL74101000712222111111111100"},
        {"GB00NWBK60161331926819", "GB29NWBK60161331926819"},
        {"DE00370400440532013000", "DE89370400440532013000"},
        {"00 6000 0002 0260 0100 0000 0000", "78600000020260010000000000"},
        {"", ""},
        {"AB", "AB"},
        {"A-B", "AB"},
        {"1", "1"}, // "PL" is put back off a text too short to check
    };
    for (const auto &[account, withCrc] : cases)
        EXPECT_EQ(IBAN::calculateCRC(QString(account)), QString(withCrc)) << account;
}

TEST(IBAN, CalculateCrcGivesCheckDigitsThatValidate)
{
    // A number with its check digits in place leaves remainder 1.
    for (const char *account : {"00 1020 0000 0000 0000 0000 0000", "PL00 2490 1234 5678 9012 3456 7890"}) {
        // The check digits are 98 minus the remainder taken with zeros in their places, so the
        // finished number leaves 98 % 97, which is 1.
        QString full = IBAN::calculateCRC(QString(account));
        // A domestic result comes back without its country code, but the check digits were worked
        // out with it.
        if (full[0].isDigit())
            full.prepend(QStringLiteral("PL"));
        QString digits;
        for (QChar c : full.mid(4) + full.left(4))
            digits += c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        EXPECT_EQ(IBAN::mod(digits, 97), 1) << account;
    }
}

TEST(IBAN, ModTakesTheRemainderSixCharactersAtATime)
{
    // The text shrinks in rounds: 123456 leaves 72, 727890 leaves 2, 212345 leaves 12, and the
    // last six characters 126789 leave 10.
    EXPECT_EQ(IBAN::mod(QString("1234567890123456789"), 97), 10);
    EXPECT_EQ(IBAN::mod(Decimal(123), 97), 26);
    EXPECT_EQ(IBAN::mod(QString("96"), 97), 96);
    EXPECT_EQ(IBAN::mod(QString("1234567"), 97), 1234567 % 97);
    EXPECT_EQ(IBAN::mod(Decimal(1234567890123LL), 97), 1234567890123LL % 97);
    // 10000 is the largest divisor whose remainders cannot exceed four digits; here they reach
    // 9999.
    EXPECT_EQ(IBAN::mod(QString("99999999999999"), 10000), 9999);
}

TEST(IBAN, ModRaisesARuntimeErrorWhenARemainderWouldNotShortenTheText)
{
    try {
        // The first six digits leave 23456, one digit more than a round may keep.
        IBAN::mod(QString("12345678"), 100000);
        FAIL() << "no error raised";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.text(), QString("Can not mod 12345678 % 100000"));
    }
    // A text of six characters or fewer needs no intermediate remainder.
    EXPECT_EQ(IBAN::mod(QString("123456"), 100000), 23456);
    EXPECT_THROW(IBAN::mod(QString("12"), 0), RuntimeError);
}

TEST(IBAN, FormatGroupsForDisplay)
{
    // Groups past the end are empty and their blanks are trimmed, so "1234" ends as "12 34". The
    // domestic groups cover 26 characters, so the closing 99 of the 28-digit number is dropped.
    const std::pair<const char *, const char *> cases[] = {
        {"74101000712222111111111100", "74 1010 0071 2222 1111 1111 1100"},
        {"PL74101000712222111111111100", "PL74 1010 0071 2222 1111 1111 1100"},
        {"74-1010 0071222211111111 1100", "74 1010 0071 2222 1111 1111 1100"},
        {"7410100071222211111111110099", "74 1010 0071 2222 1111 1111 1100"},
        {"1234", "12 34"},
        {"PL12345", "PL12 345"},
        {"", ""},
    };
    for (const auto &[account, shown] : cases)
        EXPECT_EQ(IBAN::format(QString(account)), QString(shown)) << account;
}

TEST(IBAN, UnformatStripsTheGrouping)
{
    EXPECT_EQ(IBAN::unformat(QString("PL74 1010-0071 2222")), QString("PL74101000712222"));
    EXPECT_EQ(IBAN::unformat(IBAN::format(QString("74101000712222111111111100"))),
              QString("74101000712222111111111100"));
}
