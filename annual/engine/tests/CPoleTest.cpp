/*
 * Checks how CPole sets up a field and turns its content into shown text, together with the
 * functions that format amounts. Most fields come from one helper with a fixed place and size, and
 * the tests share no state.
 */
#include "annual/engine/CPole.h"
#include "annual/engine/MagicznaLiczbaWyswietlania.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

Decimal d(const char *t)
{
    return *Decimal::parse(std::string_view(t));
}

CPole pole(int typ, const QString &tresc, const Decimal &dl = Decimal(1))
{
    return CPole({10, 20}, {300, 40}, {0, 0}, {0, 0}, tresc, typ, dl, false, true, 0);
}

} // namespace

TEST(CPole, AmountPicturesGroupDigitsByThree)
{
    // Rounding comes before grouping: 999.995 gains a digit and becomes 1 000.00. A request for 0
    // decimals gives four; whole amounts have a function of their own.
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(Decimal(0)), QStringLiteral("0.00"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(d("1234.5")), QStringLiteral("1 234.50"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(Decimal(-7)), QStringLiteral("-7.00"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(d("1234567.891"), 4), QStringLiteral("1 234 567.8910"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(Decimal(5), 0), QStringLiteral("5.0000"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIA(d("999.995")), QStringLiteral("1 000.00"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIACALA(d("-1234.6")), QStringLiteral("-1 235"));
    EXPECT_EQ(MAGICZNALICZBAWYSWIETLANIACALA(d("123456")), QStringLiteral("123 456"));
}

TEST(CPole, InitSetsLengthsAndBoundsByKind)
{
    // The same number serves as a length or as a bound, depending on the kind: 40 is the length of
    // a text of kind 0, which has no bound, while 12 is the bound of kind 12 and its two digits
    // give the length.
    struct Przypadek {
        int typ;
        const char *dl;
        int oczekiwaneDl;
        std::optional<Decimal> zakres;
    } przypadki[] = {
        {3, "-1", 100, Decimal(-1)}, {3, "100", 18, Decimal(100)}, {7, "99999", 5, Decimal(99999)},
        {12, "12", 2, Decimal(12)},  {9, "1", 100, Decimal(1)},    {2, "1", 13, std::nullopt},
        {4, "1", 8, std::nullopt},   {5, "1", 6, std::nullopt},    {8, "1", 11, std::nullopt},
        {20, "1", 2, std::nullopt},  {20, "4", 4, std::nullopt},   {0, "40", 40, std::nullopt},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.typ << " " << p.dl);
        const CPole f = pole(p.typ, QString(), d(p.dl));
        EXPECT_EQ(f.dl, p.oczekiwaneDl);
        EXPECT_EQ(f.zakres, p.zakres);
    }
    const CPole wybor({0, 0}, {1, 1}, {0, 0}, {0, 0}, QString(), 20);
    EXPECT_EQ(wybor.dl, 2);
    const CPole f = pole(0, QString());
    EXPECT_EQ(f.pos, QPoint(10, 20));
    EXPECT_EQ(f.size, QSize(300, 40));
    EXPECT_TRUE(f.lDrukuj);
    EXPECT_EQ(f.kolorTla, 0);
    EXPECT_EQ(f.ilMPprzecinku, 2);
    EXPECT_TRUE(f.editable);
    EXPECT_FALSE(f.blokujSumator);
    EXPECT_TRUE(f.bWykonaj.isUndefined());
}

TEST(CPole, FirstRedrawMarkerForAnyContentButTheEmptyText)
{
    // The marker differs from ordinary content, so the first comparison with the visible text
    // finds a change. A missing content gets the marker too, although tresc becomes empty, which
    // sets it apart from an empty text.
    EXPECT_EQ(pole(3, QString()).poptresc, QString());
    EXPECT_EQ(pole(3, QStringLiteral("0")).poptresc, QStringLiteral(".-."));
    EXPECT_EQ(pole(3, QStringLiteral("0")).poptrescwpisana, QStringLiteral(".-."));
    const CPole bezTresci({0, 0}, {1, 1}, {0, 0}, {0, 0}, std::nullopt, 0);
    EXPECT_EQ(bezTresci.poptresc, QStringLiteral(".-."));
    EXPECT_EQ(bezTresci.tresc, QString());
}

TEST(CPole, PiszShowsAmountsWithTheirSwitchesAndCap)
{
    CPole kwota = pole(3, QString(), Decimal(-1));
    EXPECT_EQ(kwota.Pisz(), QString());
    kwota.zerowpis = true;
    EXPECT_EQ(kwota.Pisz(), QStringLiteral("0.00"));
    // zachowajPuste wins over zerowpis when both are set.
    kwota.zachowajPuste = true;
    EXPECT_EQ(kwota.Pisz(), QString());

    CPole capped = pole(3, QStringLiteral("1500"), Decimal(-1));
    // The cap works on what is shown: 1500 under 1000 shows 1 000.00, and the typed 1500 comes
    // back once the cap rises to 2000.
    capped.ograniczenie = QStringLiteral("1000");
    EXPECT_EQ(capped.Pisz(), QStringLiteral("1 000.00"));
    EXPECT_EQ(capped.trescwidoczna(), QStringLiteral("1000"));
    capped.ograniczenie = QStringLiteral("2000");
    EXPECT_EQ(capped.Pisz(), QStringLiteral("1 500.00"));
    EXPECT_EQ(capped.trescwpisana(), QStringLiteral("1500"));

    CPole cala = pole(6, QStringLiteral("-1234.6"));
    EXPECT_EQ(cala.Pisz(), QStringLiteral("-1 235"));
    // zerowpis is off here, so a zero shows as nothing.
    CPole zero = pole(1, QStringLiteral("0"));
    EXPECT_EQ(zero.Pisz(), QString());
    CPole udzial = pole(9, QStringLiteral("0.3333333333333"), Decimal(1));
    EXPECT_EQ(udzial.Pisz(), QStringLiteral("0.33"));
    CPole cztery = pole(7, QStringLiteral("2.5"), Decimal(-1));
    cztery.ilMPprzecinku = 4;
    EXPECT_EQ(cztery.Pisz(), QStringLiteral("2.5000"));
    CPole tekst = pole(0, QStringLiteral(" a b "));
    EXPECT_EQ(tekst.Pisz(), QStringLiteral(" a b "));
}

TEST(CPole, PiszWithTheCursorShowsTheCaret)
{
    const CPole f = pole(7, QStringLiteral("-12.5"), Decimal(-1));
    // The cursor position counts from 1 and names the character the caret stands before. -12.5 has
    // five characters, so 6 is its end, and 9 is drawn there too. Amounts show a comma for the
    // point; plain text keeps the point.
    EXPECT_EQ(f.Pisz(3), QStringLiteral("-1|2,5"));
    EXPECT_EQ(f.Pisz(9), QStringLiteral("-12,5|"));
    EXPECT_EQ(f.Pisz(1), QStringLiteral("|-12,5"));
    EXPECT_EQ(f.Pisz(6), QStringLiteral("-12,5|"));
    EXPECT_EQ(pole(0, QStringLiteral("a.b")).Pisz(2), QStringLiteral("a|.b"));
}

TEST(CPole, UstalPoleGlowneJoinsAGroup)
{
    CPole f = pole(0, QString());
    // Leaving out the second argument gives 100; a later call overwrites that value.
    f.UstalPoleGlowne(5);
    EXPECT_EQ(f.nrPolaGlownego, 5);
    EXPECT_EQ(f.nDzielDlaPolaGlownego, 100);
    f.UstalPoleGlowne(2, 60);
    EXPECT_EQ(f.nDzielDlaPolaGlownego, 60);
}
