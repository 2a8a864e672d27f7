/*
 * Checks the conversion of text to and from code pages 852 and 1250, with fixed bytes for the
 * Polish letters, a round trip of all byte values and characters that a page lacks.
 */
#include "runtime/CodePage.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(CodePage, PolishLettersBothWays)
{
    const QString polish = QStringLiteral("ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
    // Known bytes of both code pages for the Polish alphabet.
    const QByteArray cp852("\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE", 18);
    const QByteArray cp1250("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", 18);
    EXPECT_EQ(encode(CodePage::Cp852, polish), cp852);
    EXPECT_EQ(decode(CodePage::Cp852, cp852), polish);
    EXPECT_EQ(encode(CodePage::Cp1250, polish), cp1250);
    EXPECT_EQ(decode(CodePage::Cp1250, cp1250), polish);
}

TEST(CodePage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Holds only if decoding gives every byte a character of its own, even the bytes that code
    // page 1250 leaves unassigned.
    for (CodePage cp : {CodePage::Cp852, CodePage::Cp1250})
        EXPECT_EQ(encode(cp, decode(cp, all)), all);
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encode(CodePage::Cp852, QStringLiteral("a€b")), QByteArray("a?b"));
    // The emoji is two UTF-16 units, a surrogate pair, yet must give a single question mark.
    EXPECT_EQ(encode(CodePage::Cp852, QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
    EXPECT_FALSE(representable(CodePage::Cp852, QStringLiteral("€")));
    EXPECT_TRUE(representable(CodePage::Cp1250, QStringLiteral("€ łódź")));
    char buf[3];
    // Four letters meet a buffer of three: the first three are stored, and the count returned is
    // what was written.
    EXPECT_EQ(encodeInto(CodePage::Cp852, QStringLiteral("żółw"), buf, 3), 3);
    EXPECT_EQ(QByteArray(buf, 3), QByteArray("\xBE\xA2\x88"));
}
