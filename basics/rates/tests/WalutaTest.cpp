/*
 * Tests how Waluta tells the home currency from foreign ones, finds a currency's converter and
 * adds missing currencies to the WALUTA table. Converters and currencies known to exist are
 * remembered in a static cache, so several tests change the table behind its back and expect the
 * old answer until resetCache(). Others keep an unrelated table open to see that the caller's
 * selected area is left alone.
 */
#include "basics/rates/Waluta.h"

#include "FirmaZTabelami.h"

using namespace kl;
using namespace kl::test;

namespace {

// The rows of WALUTA as {code, converter}.
std::vector<std::pair<QString, qint64>> wiersze()
{
    std::vector<std::pair<QString, qint64>> w;
    // A missing table and an empty one both give an empty list. Rows come in the order in which
    // the table yields them.
    if (OTWORZZBIOR(QStringLiteral("WALUTA")) < 0)
        return w;
    WorkArea *a = FirmContext::current()->areas().current();
    for (; !a->eof(); a->skip())
        w.emplace_back(a->get(u"WALUTA").text().trimmed(), a->get(u"PRZELICZ").number().toInt64());
    ZAMKNIJZBIOR();
    return w;
}

// The cache outlives the firm of a single test, so it is cleared on both sides; otherwise a
// converter from one test could answer in the next.
class WalutaTest : public ::testing::Test {
protected:
    void SetUp() override { Waluta::resetCache(); }
    void TearDown() override { Waluta::resetCache(); }
};

TEST_F(WalutaTest, KrajowaKnowsTheZlotyInItsSpellings)
{
    // A blank code counts as the home currency. Outer spaces and letter case are ignored, also for
    // the Polish letter.
    for (const char *k : {"", "   ", " pln ", "PLN", "zł", "Zł", "ZŁ", " zŁ "})
        EXPECT_TRUE(Waluta::krajowa(QString::fromUtf8(k))) << k;
    // "P LN" shows that a space inside the code is not dropped.
    for (const char *k : {"EUR", "PLNX", "PL", "złoty", "P LN"}) {
        EXPECT_FALSE(Waluta::krajowa(QString::fromUtf8(k))) << k;
        EXPECT_TRUE(Waluta::obca(QString::fromUtf8(k))) << k;
    }
    EXPECT_FALSE(Waluta::obca(QStringLiteral("pln")));
}

TEST_F(WalutaTest, LeftOutCodeIsTheCurrentRowsField)
{
    // No firm, no table: the home currency.
    EXPECT_TRUE(Waluta::krajowa());
    FirmaZTabelami firma;
    firma.dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("EUR")}, {"PRZELICZ", Value(1)}}});
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WALUTA")), 0);
    // The code comes from the open table's current row, so the table must stay open for both
    // questions.
    EXPECT_FALSE(Waluta::krajowa());
    EXPECT_TRUE(Waluta::obca());
    ZAMKNIJZBIOR();
    // KRAJ has no field WALUTA.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KRAJ")), 0);
    // An open table without the field is treated like no table at all.
    EXPECT_TRUE(Waluta::krajowa());
    EXPECT_FALSE(Waluta::obca());
    ZAMKNIJZBIOR();
}

TEST_F(WalutaTest, PrzelicznikReadsTheRowOnceAndThenTheCache)
{
    FirmaZTabelami firma;
    // The 0 and -5 are there to show that a converter which is not positive is read as 1.
    firma.dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("HUF")}, {"PRZELICZ", Value(100)}},
                                            {{"WALUTA", Value("ZZZ")}, {"PRZELICZ", Value(0)}},
                                            {{"WALUTA", Value("YYY")}, {"PRZELICZ", Value(-5)}}});
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("PLN")), Decimal(1));
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("HUF")), Decimal(100));
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("ZZZ")), Decimal(1));
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("YYY")), Decimal(1));
    // USD has no row yet. This answer of 1 is remembered too, which is why the row added below
    // with 10 is not seen before the reset.
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("USD")), Decimal(1));

    // Changed in the table: the cache still answers, until it is reset.
    ASSERT_TRUE(XQL(QStringLiteral("FROM WALUTA WHERE WALUTA={1}"), {Value("HUF")}));
    ASSERT_TRUE(RECLOCK());
    // The change goes to the row the query stands on, so it must be locked first and written
    // before XQLCLOSE.
    ASSERT_TRUE(firma.firm().areas().current()->put(u"PRZELICZ", Value(1000)));
    RECUNLOCK();
    XQLCLOSE();
    firma.dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("USD")}, {"PRZELICZ", Value(10)}}});
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("HUF")), Decimal(100));
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("USD")), Decimal(1));
    Waluta::resetCache();
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("HUF")), Decimal(1000));
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("USD")), Decimal(10));
    // The code is the caller's text: another case is another code.
    EXPECT_EQ(Waluta::przelicznik(QStringLiteral("huf")), Decimal(1));
    // No area is left selected: each lookup has closed what it opened.
    EXPECT_EQ(firma.firm().areas().selected(), 0);
}

TEST_F(WalutaTest, WymaganyPrzelicznikByTheLists)
{
    struct Case {
        const char *kod;
        int przelicznik;
    };
    // Codes must match whole and in the same case. "D" is only a piece of a code, and "D|I" would
    // match only if the codes were searched as one text joined by bars.
    const Case cases[] = {{"IDR", 10000}, {"VND", 10000}, {"JPY", 100}, {"HUF", 100}, {"VUV", 100},
                          {"EUR", 1},     {"jpy", 1},     {"", 1},      {"D", 1},     {"D|I", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(Waluta::wymaganyPrzelicznik(QString::fromUtf8(c.kod)), c.przelicznik) << c.kod;
}

TEST_F(WalutaTest, MusiIstniecAppendsAMissingForeignCurrencyOnce)
{
    FirmaZTabelami firma;
    firma.dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("EUR")}, {"PRZELICZ", Value(1)}}});
    // The caller's table stays selected.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KRAJ")), 0);
    const int kraj = firma.firm().areas().selected();
    Waluta::musiIstniec(QStringLiteral("JPY"));
    Waluta::musiIstniec(QStringLiteral("EUR"));
    Waluta::musiIstniec(QStringLiteral("PLN"));
    Waluta::musiIstniec(QString());
    Waluta::musiIstniec(QStringLiteral(" zł "));
    EXPECT_EQ(firma.firm().areas().selected(), kraj);
    EXPECT_EQ(firma.firm().areas().current()->tableName().toUpper(), QStringLiteral("KRAJ"));
    // KRAJ is still empty, so the new row did not land in the table the caller had selected.
    EXPECT_EQ(firma.firm().areas().current()->lastRec(), 0);
    ZAMKNIJZBIOR();
    using Wiersze = std::vector<std::pair<QString, qint64>>;
    // JPY came in once, with the converter 100 that wymaganyPrzelicznik gives for it. EUR was
    // there already, and the three spellings of the home currency add nothing.
    EXPECT_EQ(wiersze(), (Wiersze{{"EUR", 1}, {"JPY", 100}}));

    // Known now: even with the row gone, nothing is looked up or added again.
    ASSERT_TRUE(XQL(QStringLiteral("FROM WALUTA WHERE WALUTA={1}"), {Value("JPY")}));
    ASSERT_TRUE(XQLDELETERECORD(QStringLiteral("WALUTA")));
    XQLCLOSE();
    Waluta::musiIstniec(QStringLiteral("JPY"));
    // JPY is still remembered as existing, so the deleted row does not come back until the cache
    // is reset.
    EXPECT_EQ(wiersze(), (Wiersze{{"EUR", 1}}));
    Waluta::resetCache();
    Waluta::musiIstniec(QStringLiteral("JPY"));
    Waluta::musiIstniec(QStringLiteral("IDR"));
    EXPECT_EQ(wiersze(), (Wiersze{{"EUR", 1}, {"JPY", 100}, {"IDR", 10000}}));
}

TEST_F(WalutaTest, MusiIstniecWithoutItsTableAppendsNowhere)
{
    FirmaZTabelami firma;
    // With the file gone WALUTA cannot be opened and KRAJ stays selected; an append made
    // regardless would end up there.
    ASSERT_TRUE(QFile::remove(firma.firm().dbfPath(*TableDictionary::instance().find(u"WALUTA"))));
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("KRAJ")), 0);
    Waluta::musiIstniec(QStringLiteral("USD"));
    EXPECT_EQ(firma.firm().areas().current()->lastRec(), 0);
    ZAMKNIJZBIOR();
}

TEST_F(WalutaTest, TaSama)
{
    // Two home currency codes are equal in any of their spellings, the blank one included. Foreign
    // codes are compared exactly, so letter case and a trailing space make a difference.
    EXPECT_TRUE(Waluta::taSama(QString(), QStringLiteral("PLN")));
    EXPECT_TRUE(Waluta::taSama(QStringLiteral("zł"), QStringLiteral(" pln")));
    EXPECT_TRUE(Waluta::taSama(QStringLiteral("EUR"), QStringLiteral("EUR")));
    EXPECT_FALSE(Waluta::taSama(QStringLiteral("EUR"), QStringLiteral("eur")));
    EXPECT_FALSE(Waluta::taSama(QStringLiteral("EUR"), QStringLiteral("EUR ")));
    EXPECT_FALSE(Waluta::taSama(QStringLiteral("PLN"), QStringLiteral("EUR")));
}

} // namespace
