/*
 * Checks the column blocks that BLOKPOLAR makes for a settlement table by evaluating them against
 * the current record. Before each test the fixture writes four rows of 100 that differ in paid
 * amount, due date and stored delay, and leaves the table open on the first. Most tests then move
 * the record and compare the columns, so an expectation depends on the last move before it. The
 * final test instead calls the settlement class from compiled expression text.
 */
#include "basics/settlements/BlokPolaR.h"

#include "FirmaRozliczen.h"

#include "runtime/expr/Expression.h"

using namespace kl;
using namespace kl::test;

namespace {

class KolumnyRozrachunkow : public ::testing::Test {
protected:
    void SetUp() override
    {
        using dbf::Field;
        // BRUTTO is stored as 555 while KWOTA is 100, which lets a test tell a computed column
        // from the stored field of the same name.
        FirmaKsiegowa::tabela(
            QStringLiteral("ROZRACH"),
            {Field::text(QStringLiteral("NAZWA_SKR"), 10), Field::number(QStringLiteral("KWOTA"), 12, 2),
             Field::number(QStringLiteral("WARTOSC_Z"), 12, 2), Field::date(QStringLiteral("TERMIN_P")),
             Field::text(QStringLiteral("OPOZNIENIE"), 6), Field::number(QStringLiteral("BRUTTO"), 12, 2)});
        // The columns count days from the current date, so due dates are set relative to today;
        // fixed dates would give different counts on each run day.
        const QDate dzis = QDate::currentDate();
        auto w = [](const char *zaplacono, const QDate &termin, const char *opoznienie) {
            return Wiersz{{QStringLiteral("KWOTA"), kwota("100")},
                          {QStringLiteral("WARTOSC_Z"), kwota(zaplacono)},
                          {QStringLiteral("TERMIN_P"), Value(termin)},
                          {QStringLiteral("OPOZNIENIE"), Value(opoznienie)},
                          {QStringLiteral("BRUTTO"), kwota("555")}};
        };
        f.dopisz(QStringLiteral("ROZRACH"), {w("0", dzis, " 3 "), w("40", dzis.addDays(-1), "1"),
                                             w("120", dzis.addDays(-1), ""), w("0", dzis.addDays(-2), "7")});
        f.otworz(QStringLiteral("ROZRACH"));
    }
    Value kolumna(const char *nazwa) { return BLOKPOLAR(QString::fromLatin1(nazwa)).eval(); }
    FirmaRozliczen f;
};

TEST_F(KolumnyRozrachunkow, DueTodayUnpaid)
{
    EXPECT_EQ(kolumna("CZAS_DO_Z").text(), QStringLiteral("0"));
    EXPECT_EQ(kolumna("ZWLOKA").text(), QString());
    EXPECT_EQ(kolumna("OPOZNIENIE").text(), QStringLiteral("3"));
    EXPECT_EQ(kolumna("DO_ZAPLATY").number(), d("100"));
    EXPECT_FALSE(kolumna("ROZLICZONY").logical());
    // Expression columns reach the settlement rules by the class's name.
    EXPECT_EQ(kolumna("BRUTTO").number(), d("100"));
    EXPECT_EQ(kolumna("VAT").number(), d("0"));
    EXPECT_EQ(kolumna("WARTOSC_Z").number(), d("0"));
    // Another spelling is a field of the table.
    EXPECT_EQ(kolumna("brutto").number(), d("555"));
    EXPECT_EQ(kolumna("KWOTA").number(), d("100"));
}

TEST_F(KolumnyRozrachunkow, OverdueUnderpaidAndOverpaid)
{
    f.biezacy().goTo(2);
    EXPECT_EQ(kolumna("ZWLOKA").text(), QStringLiteral("1"));
    EXPECT_EQ(kolumna("CZAS_DO_Z").text(), QString());
    EXPECT_EQ(kolumna("DO_ZAPLATY").number(), d("60"));
    // Overpaid by 20: the amount due goes negative, the row counts as settled, and both day counts
    // are blank although the due date has passed.
    f.biezacy().goTo(3);
    EXPECT_EQ(kolumna("ZWLOKA").text(), QString());
    EXPECT_EQ(kolumna("CZAS_DO_Z").text(), QString());
    EXPECT_EQ(kolumna("DO_ZAPLATY").number(), d("-20"));
    EXPECT_TRUE(kolumna("ROZLICZONY").logical());
    EXPECT_EQ(kolumna("WARTOSC_Z").number(), d("120"));
}

TEST_F(KolumnyRozrachunkow, TheLastRecordAndTheEnd)
{
    f.biezacy().goTo(4);
    EXPECT_EQ(kolumna("ZWLOKA").text(), QStringLiteral("2"));
    EXPECT_EQ(kolumna("OPOZNIENIE").text(), QStringLiteral("7"));
    // On the last record the _S columns are blank although ZWLOKA and OPOZNIENIE give 2 and 7; on
    // record 2 both spellings give 1.
    for (const char *s : {"ZWLOKA_S", "CZAS_DO_Z_S", "OPOZNIENIE_S"})
        EXPECT_EQ(kolumna(s).text(), QString()) << s;
    f.biezacy().goTo(2);
    EXPECT_EQ(kolumna("ZWLOKA_S").text(), QStringLiteral("1"));
    EXPECT_EQ(kolumna("OPOZNIENIE_S").text(), QStringLiteral("1"));

    f.biezacy().goBottom();
    // Skipping past the last record reaches end of file, where the text columns are empty and the
    // amount due is undefined, not zero.
    f.biezacy().skip();
    ASSERT_TRUE(f.biezacy().eof());
    for (const char *s : {"OPOZNIENIE", "OPOZNIENIE_S", "ZWLOKA", "ZWLOKA_S", "CZAS_DO_Z", "CZAS_DO_Z_S"})
        EXPECT_EQ(kolumna(s).text(), QString()) << s;
    EXPECT_TRUE(kolumna("DO_ZAPLATY").isUndefined());
}

TEST_F(KolumnyRozrachunkow, TheClassIsReachedByNameWithArguments)
{
    auto wartosc = [](const char *tekst) {
        const CompileResult c = Expression::compile(QString::fromUtf8(tekst));
        // The lambda returns a value, so it cannot use ASSERT, which needs a void function.
        EXPECT_TRUE(c.ok()) << tekst;
        const EvalResult r = c.expression.evaluate();
        EXPECT_TRUE(r.ok()) << tekst;
        return r.value;
    };
    EXPECT_EQ(wartosc("FunkcjeRozliczenia():PrzedstawicielHandlowy('NIKT')").text(), QStringLiteral("   "));
    EXPECT_EQ(wartosc("FUNKCJEROZLICZENIA():obliczTerminZaplaty(STOD('20240125'), NIL, 0, 14)").date(),
              QDate(2024, 2, 8));
    // INIT() has to return the object itself for doZaplaty() to be chained; the first record is
    // still current, so 100 - 0 is due.
    EXPECT_EQ(wartosc("funkcjerozliczenia():INIT():doZaplaty()").number(), d("100"));
    EXPECT_EQ(FUNKCJEROZLICZENIA().object()->className(), QStringLiteral("FunkcjeRozliczenia"));
}

} // namespace
