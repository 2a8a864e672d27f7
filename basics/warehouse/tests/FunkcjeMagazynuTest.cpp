/*
 * Checks how the rules turn their argument into a document kind: a number is taken as it is, while
 * anything else falls back to TYP_FAKT of the selected table and then to 0. The first test sweeps
 * numbers with no table involved. The second fills two small tables, closes them and reopens them
 * one at a time, so that it is known which row a rule can see.
 */
#include "basics/warehouse/FunkcjeMagazynu.h"

#include "basics/documents/tests/FirmaTestowa.h"

using namespace kl;

namespace {

TEST(FunkcjeMagazynuTest, KindsByNumber)
{
    for (int rodzaj = -1; rodzaj <= 30; ++rodzaj) {
        EXPECT_EQ(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Value(rodzaj)),
                  rodzaj == 21 || rodzaj == 22 || rodzaj == 23)
            << rodzaj;
        EXPECT_EQ(FunkcjeMagazynu::podatnikiemJestNabywca(Value(rodzaj)), rodzaj == 2 || rodzaj == 9)
            << rodzaj;
    }
    // A fraction must not be cut down to kind 21.
    EXPECT_FALSE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Value(*Decimal::parse("21.5"))));
}

TEST(FunkcjeMagazynuTest, AnotherArgumentReadsTheCurrentRow)
{
    // No firm, no table: kind 0.
    EXPECT_FALSE(FunkcjeMagazynu::podatnikiemJestNabywca());

    test::FirmaTestowa firma;
    // Both tables hold 22 in their first field and differ only in that field's name.
    for (const auto &[nazwa, pole] : {std::pair{"DOKMAG", "TYP_FAKT"}, std::pair{"BEZTYPU", "ILOSC"}}) {
        const QString tabela = QString::fromLatin1(nazwa);
        firma.tabela(tabela, {dbf::Field::number(QString::fromLatin1(pole), 3)});
        ASSERT_GT(OTWORZZBIOR(tabela), 0);
        ASSERT_TRUE(RECAPPEND());
        ASSERT_TRUE(firma.biezacy().put(1, Value(22)));
        ZAMKNIJZBIOR();
    }

    ASSERT_GT(OTWORZZBIOR(QStringLiteral("DOKMAG")), 0);
    EXPECT_TRUE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej());
    // The text "9" is not a number, so the row's 22 decides.
    EXPECT_TRUE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Value("9")));
    EXPECT_FALSE(FunkcjeMagazynu::podatnikiemJestNabywca(Value()));
    // A number argument wins over the row.
    EXPECT_FALSE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Value(0)));
    ZAMKNIJZBIOR();

    // A table without TYP_FAKT: kind 0, though its field holds 22.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("BEZTYPU")), 0);
    EXPECT_FALSE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej());
    ZAMKNIJZBIOR();
}

} // namespace
