/*
 * Checks CPole::Sprawdz, which validates a field's content by its kind and, when asked, corrects
 * it. Tables of cases go through one helper that tries both modes; tests that need other members
 * set build their fields directly.
 */
#include "annual/engine/CPole.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct Przypadek {
    int typ;
    const char *zakres;
    const char *tresc;
    bool wynikSprawdzenia;     // Sprawdz(false)
    const char *poSprawdzeniu; // tresc after Sprawdz(false)
    bool wynikPoprawy;         // Sprawdz(true) on the same content
    const char *poPoprawie;
};

CPole pole(int typ, const char *zakres, const char *tresc)
{
    return CPole({0, 0}, {100, 40}, {0, 0}, {0, 0}, QString::fromUtf8(tresc), typ,
                 *Decimal::parse(std::string_view(zakres)), false, true, 0);
}

// Each mode gets a fresh field, because Sprawdz can rewrite tresc and the second call would
// otherwise see the first one's result.
void sprawdz(const Przypadek &p)
{
    SCOPED_TRACE(testing::Message() << "typ " << p.typ << " tresc '" << p.tresc << "'");
    CPole a = pole(p.typ, p.zakres, p.tresc);
    EXPECT_EQ(a.Sprawdz(false), p.wynikSprawdzenia);
    EXPECT_EQ(a.tresc, QString::fromUtf8(p.poSprawdzeniu));
    CPole b = pole(p.typ, p.zakres, p.tresc);
    EXPECT_EQ(b.Sprawdz(true), p.wynikPoprawy);
    EXPECT_EQ(b.tresc, QString::fromUtf8(p.poPoprawie));
}

} // namespace

TEST(CPoleSprawdz, AmountsAgainstTheirBound)
{
    // The comparison allows for rounding to two decimals: 1000.004 passes a bound of 1000, while
    // 1000.01 fails and is cut to it. A bound of -1 lets 99999999.5 through, so it sets no limit
    // here.
    const Przypadek przypadki[] = {
        {3, "1000", "1000.004", true, "1000.004", true, "1000.00"},
        {3, "1000", "1000.01", false, "1000.01", false, "1000.00"},
        {3, "-1", "99999999.5", true, "99999999.5", true, "99999999.50"},
        {3, "-1", "12.5", true, "12.5", true, "12.50"},
        {7, "-1", "-3", true, "-3", true, "-3.00"},
        {3, "1000", "", true, "", true, ""},
    };
    for (const Przypadek &p : przypadki)
        sprawdz(p);
    // A locked field is exempt from its bound yet still gets its two decimals.
    CPole zablokowane = pole(3, "1000", "5000");
    zablokowane.editable = false;
    EXPECT_TRUE(zablokowane.Sprawdz(true));
    EXPECT_EQ(zablokowane.tresc, QStringLiteral("5000.00"));
}

TEST(CPoleSprawdz, DatesAndMonthsKnowTheCalendar)
{
    // Digits are read by position as day, month and year, and correction moves a bad part to the
    // nearest valid value: 31042024 becomes 30042024. In 1012024 the day is therefore 10, the
    // month 12 and the year 024, padded to 0024. A corrected date gives true, unlike an amount cut
    // to its bound.
    const Przypadek przypadki[] = {
        {4, "1", "29022023", false, "29022023", true, "28022023"},
        {4, "1", "29022024", true, "29022024", true, "29022024"},
        {4, "1", "29022000", true, "29022000", true, "29022000"},
        {4, "1", "29021900", false, "29021900", true, "28021900"},
        {4, "1", "3113", false, "3113", true, "31120000"},
        {4, "1", "1012024", true, "10120024", true, "10120024"},
        {4, "1", "00042024", false, "00042024", true, "01042024"},
        {4, "1", "31042024", false, "31042024", true, "30042024"},
        {4, "1", "05002024", false, "05002024", true, "05012024"},
        {5, "1", "132024", false, "132024", true, "122024"},
        {5, "1", "32024", false, "32024", true, "120024"}, // read by position: month 32
    };
    for (const Przypadek &p : przypadki)
        sprawdz(p);
}

TEST(CPoleSprawdz, WholeNumbersSharesAndBoundedNumbers)
{
    // Kinds 12 and 14 are padded with zeros to the width of their bound even in check mode, so 7
    // under 9999 becomes 0007. A value replaced by its bound still gives false, as 13 under 12
    // does.
    const Przypadek przypadki[] = {
        {1, "1", "12.6", true, "12.6", true, "13"},
        {6, "1", "-4.5", true, "-4.5", true, "-5"},
        {9, "1", "12.500", true, "12.500", true, "12.5"},
        {9, "1", "3.000", true, "3.000", true, "3"},
        {12, "12", "5", true, "05", true, "05"},
        {12, "12", "13", false, "13", false, "12"},
        {12, "12", "00", false, "00", false, "1"},
        {12, "12", "0", true, "00", true, "00"},
        {12, "12", "", true, "00", true, "00"},
        {14, "9999", "7", true, "0007", true, "0007"},
        {10, "50", "49", true, "49", true, "49"},
        {10, "-1", "0", false, "0", false, "-1"}, // a negative bound refuses everything above it
        {0, "40", "  ", true, "  ", true, "  "},
        {2, "1", "123-45", true, "123-45", true, "123-45"},
    };
    for (const Przypadek &p : przypadki)
        sprawdz(p);
}

TEST(CPoleSprawdz, CombOfThreeBoxesRightAlignsInBothModes)
{
    for (bool popraw : {false, true}) {
        CPole f({0, 0}, {1, 1}, {0, 0}, {0, 0}, QStringLiteral("7"), 1, Decimal(3), true, true, 0);
        EXPECT_TRUE(f.Sprawdz(popraw));
        EXPECT_EQ(f.tresc, QStringLiteral("  7"));
    }
}

TEST(CPoleSprawdz, EmptyAllowedPassesBeforeAnyRule)
{
    // With the flag set the three blanks survive untouched, whereas kind 12 otherwise turns an
    // empty content into 00.
    CPole f = pole(12, "12", "   ");
    f.pozwalajWpisacPustePole = true;
    EXPECT_TRUE(f.Sprawdz(true));
    EXPECT_EQ(f.tresc, QStringLiteral("   "));
    CPole d = pole(4, "1", " ");
    d.pozwalajWpisacPustePole = true;
    EXPECT_TRUE(d.Sprawdz(false));
}
