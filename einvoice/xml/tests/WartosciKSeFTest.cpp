/*
 * Pins down how the KSeFFormularz parsers turn text taken from an invoice into amounts, yes/no
 * flags, dates and address parts. Each parser gets literal inputs, and the expected results fix
 * both what it accepts and what it turns down. Amounts and dates report an unusable value as
 * nullopt, the yes/no parsers as false. The address parser works in place instead: it shortens its
 * first argument and fills the other three.
 */
#include "einvoice/KSeFFormularz.h"

#include "suite/functions/Daty.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Dereferences the parse result unchecked, so pass only literals that are valid decimal numbers.
Decimal d(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

} // namespace

TEST(WartosciKSeF, AmountsAndNumbersReadBackWithNothingForEmptyValues)
{
    // A written zero is an amount of its own and must not come back as nullopt.
    EXPECT_EQ(KSeFFormularz::parsujKwote(Value(QStringLiteral("0"))), Decimal(0));
    EXPECT_EQ(KSeFFormularz::parsujKwote(Value(QStringLiteral("1234.56"))), d("1234.56"));
    // The comparison is by value, so the two written decimal places of "-3.00" make no difference.
    EXPECT_EQ(KSeFFormularz::parsujKwote(Value(QStringLiteral("-3.00"))), d("-3"));
    EXPECT_EQ(KSeFFormularz::parsujKwote(Value(d("12.5"))), d("12.5"));
    // The number 0 counts as empty, unlike the text "0".
    EXPECT_EQ(KSeFFormularz::parsujKwote(Value(0)), std::nullopt);
    for (const Value &pusta : {Value(), Value(QString()), Value(QStringLiteral("   "))})
        EXPECT_EQ(KSeFFormularz::parsujKwote(pusta), std::nullopt) << pusta.toDisplay().toStdString();
    EXPECT_EQ(KSeFFormularz::parsujLiczbe(Value(QStringLiteral("2.000"))), Decimal(2));
}

TEST(WartosciKSeF, YesNoFieldsAreTrueOnlyForExactlyOne)
{
    EXPECT_TRUE(KSeFFormularz::parsujWybor1(QStringLiteral("1")));
    EXPECT_TRUE(KSeFFormularz::parsujWybor2(QStringLiteral("1")));
    // "1 " and " 1" are in the list because the parsers must not trim, and "11" because a leading
    // 1 is not enough.
    for (const char *t : {"2", "0", "", "1 ", " 1", "11"}) {
        EXPECT_FALSE(KSeFFormularz::parsujWybor1(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(KSeFFormularz::parsujWybor2(QString::fromUtf8(t))) << t;
    }
}

TEST(WartosciKSeF, DatesReadInTheFormsTheFilesWrite)
{
    EXPECT_EQ(KSeFFormularz::parsujDate(QStringLiteral("2024-03-05")), QDate(2024, 3, 5));
    // The time and the zone offset after the date are accepted and dropped.
    EXPECT_EQ(KSeFFormularz::parsujDate(QStringLiteral("2024-03-05T10:15:00.123+01:00")), QDate(2024, 3, 5));
    EXPECT_EQ(PARSUJDATE(QStringLiteral("20240305")), QDate(2024, 3, 5));
    EXPECT_EQ(PARSUJDATE(QStringLiteral("05.03.2024")), QDate(2024, 3, 5));
    // February 30 is no calendar day, "2024-3-5" lacks the leading zeros, and the last text has a
    // stray character after a good date.
    for (const char *t : {"", "  ", "2024-02-30", "2024-3-5", "jutro", "2024-03-05x"})
        EXPECT_EQ(KSeFFormularz::parsujDate(QString::fromUtf8(t)), std::nullopt) << t;
}

TEST(WartosciKSeF, AnAddressSplitsAtThePostalCodeWithABlankOnEachSide)
{
    struct Przypadek {
        const char *adres;
        const char *ulica, *kod, *miasto, *kraj;
    };
    const Przypadek przypadki[] = {
        {"ul. Lipowa 7/2, 12-345 Miasteczko", "ul. Lipowa 7/2", "12-345", "Miasteczko", ""},
        // No blank before or after the code: no split, the whole goes on.
        {"12-345 Miasteczko", "12-345 Miasteczko", "", "", ""},
        {"Lipowa 7, 12-345", "Lipowa 7, 12-345", "", "", ""},
        {"Lipowa 7 12345 Miasteczko", "Lipowa 7 12345 Miasteczko", "", "", ""},
        // The leftmost code wins; the second stays in the town part.
        {"Lipowa 7 12-345 Miasto 98-765 Wieś", "Lipowa 7", "12-345", "Miasto 98-765 Wieś", ""},
        // Only one comma goes.
        {"Lipowa 7,, 12-345 Miasteczko", "Lipowa 7,", "12-345", "Miasteczko", ""},
    };
    for (const Przypadek &p : przypadki) {
        // The outputs start as "x", so a row that expects empty text proves that the parser
        // cleared them.
        QString adres = QString::fromUtf8(p.adres), kod = QStringLiteral("x"), miasto = QStringLiteral("x"),
                kraj = QStringLiteral("x");
        // adres is both input and output: it goes in as the whole address and comes back as the
        // street part, or unchanged when nothing splits.
        KSeFFormularz::parsujAdres(adres, kod, miasto, kraj);
        EXPECT_EQ(adres, QString::fromUtf8(p.ulica)) << p.adres;
        EXPECT_EQ(kod, QString::fromUtf8(p.kod)) << p.adres;
        EXPECT_EQ(miasto, QString::fromUtf8(p.miasto)) << p.adres;
        EXPECT_EQ(kraj, QString::fromUtf8(p.kraj)) << p.adres;
    }
    // An empty address clears the outputs and stays as it was.
    QString adres = QStringLiteral("   "), kod = QStringLiteral("x"), miasto = QStringLiteral("x"),
            kraj = QStringLiteral("x");
    KSeFFormularz::parsujAdres(adres, kod, miasto, kraj);
    EXPECT_EQ(adres, QStringLiteral("   "));
    EXPECT_TRUE(kod.isEmpty() && miasto.isEmpty() && kraj.isEmpty());
}
