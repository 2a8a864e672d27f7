/*
 * Checks how account numbers are derived from a NIP, overridden by a stored number and left out
 * again on saving. Arguments are first passed directly and then read from a small row class backed
 * by a map. Both accounts run through the same code, so many cases are split between MikroRachunek
 * and NRS.
 */
#include "basics/identifiers/MikroRachunek.h"
#include "basics/identifiers/NRS.h"

#include <gtest/gtest.h>

#include <map>

using namespace kl;

namespace {

// The current row of an owner table: a few text fields by name.
class Wiersz : public ExprContext {
public:
    explicit Wiersz(std::map<QString, QString> fields) : m_fields(std::move(fields)) {}
    // Fields are numbered in the sorted order of the map, the same order fieldValue counts in. A
    // name with an alias is not found, which suits the code under test because it asks with an
    // empty alias.
    int fieldIndex(const QString &alias, const QString &name) const override
    {
        if (!alias.isEmpty())
            return -1;
        int i = 0;
        for (const auto &f : m_fields) {
            if (f.first == name)
                return i;
            ++i;
        }
        return -1;
    }
    // The index must be one that fieldIndex found in this row, as std::next does not check for the
    // end.
    Value fieldValue(int index) const override { return Value(std::next(m_fields.begin(), index)->second); }

private:
    std::map<QString, QString> m_fields;
};

// Both belong to the NIP 1111111111: check digits, rest of the prefix, the NIP, and for the
// micro-account two closing zeros.
const QString mikro1 = QString("74101000712222111111111100");
const QString nrs1 = QString("31600000020260011111111111");

} // namespace

TEST(RachunekZNip, GenerujDerivesTheNumberFromTheNip)
{
    EXPECT_EQ(MikroRachunek::generuj(QString("111-111-11-11")), mikro1);
    EXPECT_EQ(NRS::generuj(QString("1111111111")), nrs1);
    EXPECT_EQ(MikroRachunek::generuj(QString("0000000000")), QString("21101000712222000000000000"));
    EXPECT_EQ(NRS::generuj(QString("000 000 00 00")), QString("78600000020260010000000000"));
    // The NIP's check digit is not tested.
    EXPECT_EQ(MikroRachunek::generuj(QString("1111111112")), QString("90101000712222111111111200"));
    EXPECT_EQ(NRS::generuj(QString("1111111112")).size(), 26);
    // The country prefix is not removed here, so "PL1111111111" counts 12 characters and derives
    // nothing.
    for (const char *bad : {"PL1111111111", "111111111", "11111111111", ""}) {
        EXPECT_EQ(MikroRachunek::generuj(QString(bad)), QString()) << bad;
        EXPECT_EQ(NRS::generuj(QString(bad)), QString()) << bad;
    }
}

TEST(RachunekZNip, PobierzPrefersTheStoredNumber)
{
    EXPECT_EQ(MikroRachunek::pobierz(QString(), QString("1111111111")), mikro1);
    EXPECT_EQ(NRS::pobierz(QString("   "), QString("1111111111")), nrs1);
    EXPECT_EQ(MikroRachunek::pobierz(QString("PL00 1234"), QString("1111111111")), QString("PL00 1234"));
    // A stored number comes back with its outer blanks; they are not trimmed.
    EXPECT_EQ(NRS::pobierz(QString(" 12 "), QString("")), QString(" 12 "));
    EXPECT_EQ(MikroRachunek::pobierz(QString(), QString("12345")), QString());
    EXPECT_EQ(NRS::pobierz(QString(), QString("")), QString());
}

TEST(RachunekZNip, DoZapisuStoresNothingForTheDerivedNumber)
{
    EXPECT_EQ(MikroRachunek::doZapisu(mikro1, QString("1111111111")), QString());
    EXPECT_EQ(NRS::doZapisu(nrs1, QString("111-111-11-11")), QString());
    // The display form is not the derived text, and neither is the other
    // class's number.
    EXPECT_EQ(MikroRachunek::doZapisu(QString("74 1010 0071 2222 1111 1111 1100"), QString("1111111111")),
              QString("74 1010 0071 2222 1111 1111 1100"));
    EXPECT_EQ(NRS::doZapisu(mikro1, QString("1111111111")), mikro1);
    // Without a NIP of ten characters there is no derived number to equal, so the number is kept.
    EXPECT_EQ(MikroRachunek::doZapisu(mikro1, QString("123")), mikro1);
    EXPECT_EQ(MikroRachunek::doZapisu(QString(), QString("123")), QString());
    // What is stored is derived again on reading.
    EXPECT_EQ(
        MikroRachunek::pobierz(MikroRachunek::doZapisu(mikro1, QString("1111111111")), QString("1111111111")),
        mikro1);
}

TEST(RachunekZNip, LeftOutArgumentsAreReadFromTheCurrentRow)
{
    const Wiersz row({{QString("NIP"), QString("111-111-11-11")},
                      {QString("MIKRO_R"), QString("                          ")},
                      {QString("NRS"), QString("11 2222")}});
    // The field MIKRO_R holds 26 blanks, which count as no stored number.
    EXPECT_EQ(MikroRachunek::pobierz(row), mikro1);
    EXPECT_EQ(NRS::pobierz(row), QString("11 2222"));
    // An empty text is a given argument, so the field NRS with "11 2222" is not consulted.
    EXPECT_EQ(NRS::pobierz(row, QString()), nrs1);
    EXPECT_EQ(MikroRachunek::pobierz(row, std::nullopt, QString("0000000000")),
              QString("21101000712222000000000000"));

    EXPECT_EQ(MikroRachunek::doZapisu(row, mikro1), QString());
    EXPECT_EQ(NRS::doZapisu(row, nrs1), QString());
    EXPECT_EQ(NRS::doZapisu(row), QString("11 2222"));
    // The given NIP replaces the one in the row, and nrs1 is not derived from it, so it is kept.
    EXPECT_EQ(NRS::doZapisu(row, nrs1, QString("0000000000")), nrs1);

    // A row without the fields holds nothing to use.
    const Wiersz other(std::map<QString, QString>{{QString("NAZWA"), QString("Kowalski")}});
    EXPECT_EQ(MikroRachunek::pobierz(other), QString());
    EXPECT_EQ(NRS::pobierz(other, std::nullopt, QString("1111111111")), nrs1);
    // Number and derived number are both empty, hence equal, and nothing is stored.
    EXPECT_EQ(MikroRachunek::doZapisu(other), QString());
}
