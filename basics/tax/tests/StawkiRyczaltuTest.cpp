/*
 * Checks the lump-sum rates read from ROK, the two numberings of a rate, the display text and the
 * revenue lookup of a register entry. SetUp writes rows for 2024 and 2023 and turns the lump-sum
 * switch on; tests that need another state change it themselves. The fixture's destructor resets
 * the switch. Several tests select another table first, to prove that a call leaves the caller's
 * work area selected.
 */
#include "basics/tax/StawkiRyczaltu.h"

#include "basics/tax/tests/FirmaZRokiem.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

std::vector<Decimal> liczby(const Value &tablica)
{
    std::vector<Decimal> out;
    for (const Value &v : tablica.items())
        out.push_back(v.number());
    return out;
}

// Builds the expected nine rates from pairs of position and rate; positions not named stay zero.
std::vector<Decimal> dziewiec(std::initializer_list<std::pair<int, const char *>> ustawione)
{
    std::vector<Decimal> out(9, Decimal(0));
    for (const auto &[n, s] : ustawione)
        out[size_t(n - 1)] = *Decimal::parse(std::string_view(s));
    return out;
}

class StawkiRyczaltuTest : public ::testing::Test, public FirmaZRokiem {
protected:
    void SetUp() override
    {
        ustawRyczalt([] { return true; });
        // Rates at positions 1, 3 and 7 only.
        rok(2024, {{QStringLiteral("STAWKAR1"), Decimal::parse("8.5").value()},
                   {QStringLiteral("SUMAR1"), 2},
                   {QStringLiteral("STAWKAR3"), 3},
                   {QStringLiteral("STAWKAR7"), 17}});
        rok(2023, {{QStringLiteral("STAWKAR2"), 12}});
    }
};

} // namespace

TEST(StawkiRyczaltuNumeracja, SlotsAndListPositionsTranslateBothWays)
{
    // Slot 5 sits at the end of the list, so slots 6 to 10 each move up one place. Translating
    // there and back must return the same slot.
    const int pozycje[] = {1, 2, 3, 4, 10, 5, 6, 7, 8, 9};
    for (int slot = 1; slot <= 10; ++slot) {
        EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(slot), pozycje[slot - 1]) << slot;
        EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(STAWKARYCZALTUBAZADOCOMBO(slot)), slot) << slot;
    }
    for (int slot : {0, -3, 11, 99})
        EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(slot), 10) << slot;
    // Positions outside 1..10 are not folded back.
    for (auto [pozycja, slot] : {std::pair{0, 0}, {4, 4}, {5, 6}, {9, 10}, {10, 5}, {11, 12}, {-1, -1}})
        EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(pozycja), slot) << pozycja;
    EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(Value(7)), 6);
    // An undefined value counts as 0, which is outside 1..10 and so lands at position 10.
    EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(Value()), 10);
    EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(Value(10)), 5);
}

TEST_F(StawkiRyczaltuTest, TheYearsRatesInListOrderAndTheirCount)
{
    // The two old items must vanish: the function sets a new array instead of adding to the one it
    // is given.
    Value stawki = Value::array({1, 2});
    EXPECT_EQ(POBIERZSTAWKI(stawki), Decimal(3));
    EXPECT_EQ(liczby(stawki), dziewiec({{1, "8.5"}, {3, "3"}, {7, "17"}}));

    EXPECT_EQ(POBIERZSTAWKI(stawki, QStringLiteral("ROK"), 2023), Decimal(1));
    EXPECT_EQ(liczby(stawki), dziewiec({{2, "12"}}));
    // A year without a row.
    EXPECT_EQ(POBIERZSTAWKI(stawki, {}, 2022), Decimal(0));
    EXPECT_EQ(liczby(stawki), dziewiec({}));
}

TEST_F(StawkiRyczaltuTest, OnlyFirmsKeepingARevenueRegisterHaveRates)
{
    // Removing the switch leaves the firm without a lump-sum register; the private rental flag set
    // further down is enough to bring the rates back.
    ustawRyczalt({});
    Value stawki;
    EXPECT_EQ(POBIERZSTAWKI(stawki), Decimal(0));
    EXPECT_EQ(liczby(stawki), dziewiec({}));

    firma().ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = true;
    EXPECT_EQ(POBIERZSTAWKI(stawki), Decimal(3));
    EXPECT_EQ(liczby(stawki), dziewiec({{1, "8.5"}, {3, "3"}, {7, "17"}}));
}

TEST_F(StawkiRyczaltuTest, AnotherTableByPathIsReadOnTheYearsRow)
{
    // The settlement programs name the firm's table by path, spelled in
    // their own case and without the extension.
    const int wybrany = otworz(QStringLiteral("WALUTA"));
    const QString sciezka = KatalogKorzenia() + QStringLiteral("Tabele/Rok");
    Value stawki;
    EXPECT_EQ(POBIERZSTAWKI(stawki, sciezka, 2023), Decimal(1));
    EXPECT_EQ(liczby(stawki), dziewiec({{2, "12"}}));
    EXPECT_EQ(firm().areas().selected(), wybrany);

    EXPECT_EQ(POBIERZSTAWKI(stawki, sciezka, 2021), Decimal(0));
    EXPECT_EQ(liczby(stawki), dziewiec({}));
    // A backslash before the table name works like a slash.
    EXPECT_EQ(POBIERZSTAWKI(stawki, KatalogKorzenia() + QStringLiteral("Tabele\\ROK"), 2023), Decimal(1));
    // A table that cannot be opened counts as no rates, and the selection checked next is still
    // the caller's.
    EXPECT_EQ(POBIERZSTAWKI(stawki, KatalogKorzenia() + QStringLiteral("Tabele/Brak"), 2023), Decimal(0));
    EXPECT_EQ(firm().areas().selected(), wybrany);
    EXPECT_EQ(POBIERZSTAWKI(stawki, {}, 2023), Decimal(1));
    EXPECT_EQ(firm().areas().selected(), wybrany);
}

TEST_F(StawkiRyczaltuTest, TheLayoutPairsRatesWithSumColumns)
{
    const int wybrany = otworz(QStringLiteral("WALUTA"));
    const Value struktura = POBIERZSTRUKTURERYCZALTU();
    EXPECT_EQ(firm().areas().selected(), wybrany);
    ASSERT_EQ(struktura.size(), 18u);
    for (int n = 1; n <= 9; ++n) {
        // Rates sit at even indexes and sums at odd ones: for n = 3 they are items 4 and 5. Each
        // item is itself a pair of field name and value.
        const Value &stawka = struktura.items()[size_t(2 * n - 2)];
        const Value &suma = struktura.items()[size_t(2 * n - 1)];
        EXPECT_EQ(stawka.items()[0].text(), QStringLiteral("STAWKAR%1").arg(n));
        EXPECT_EQ(suma.items()[0].text(), QStringLiteral("SUMAR%1").arg(n));
        EXPECT_EQ(stawka.items()[1].number(), dziewiec({{1, "8.5"}, {3, "3"}, {7, "17"}})[size_t(n - 1)]);
        EXPECT_EQ(suma.items()[1].number(), Decimal(n == 1 ? 2 : 0));
    }

    // It does not ask whether the firm keeps the register.
    ustawRyczalt({});
    EXPECT_EQ(POBIERZSTRUKTURERYCZALTU().size(), 18u);
    firm().areas().select(0);
    FirmContext::Settings s = firm().settings();
    // 2022 has no ROK row, which leads to the empty array.
    s.year = 2022;
    FirmContext bezRoku(s);
    // The second context is a local object, so the fixture's own firm must be made current again
    // before the test ends.
    FirmContext::setCurrent(&bezRoku);
    const Value pusta = POBIERZSTRUKTURERYCZALTU();
    FirmContext::setCurrent(&firm());
    EXPECT_TRUE(pusta.isArray());
    EXPECT_EQ(pusta.size(), 0u);
}

TEST_F(StawkiRyczaltuTest, ASlotFormatsAsItsRateInPercent)
{
    Value stawki;
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(1, stawki), QStringLiteral("8.5%"));
    // The caller's empty variable keeps the rates for the next calls.
    EXPECT_EQ(liczby(stawki), dziewiec({{1, "8.5"}, {3, "3"}, {7, "17"}}));
    // Slot 8 is position 7, whose rate is 17.
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(8, stawki), QStringLiteral("17.0%")); // position 7
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(2, stawki), QStringLiteral("0.0%"));
    // These three slots all map to position 10, which lies past the nine rates, so the text is
    // empty. A zero rate within the array still gives "0.0%".
    for (int slot : {5, 0, 11})
        EXPECT_EQ(STAWKARYCZALTUFORMATUJ(slot, stawki), QString()) << slot;
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(3), QStringLiteral("3.0%"));

    // A filled array is used as it is, even when it is short: slot 4 finds no fourth item, and the
    // array is not extended or reloaded.
    Value krotkie = Value::array({Decimal(5), Decimal(6), Decimal(7)});
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(3, krotkie), QStringLiteral("7.0%"));
    EXPECT_EQ(STAWKARYCZALTUFORMATUJ(4, krotkie), QString());
    EXPECT_EQ(krotkie.size(), 3u);
}

TEST_F(StawkiRyczaltuTest, TheRevenueOfTheEntryAtTheFirstPositionOfARate)
{
    firma().ryczalt = true;
    // Replace this year's rates: 8.5 % at positions 2 and 5, 3 % at 6.
    ASSERT_TRUE(XQL(QStringLiteral("FROM ROK WHERE ROK_KS={1}"), {Value(2024)}));
    // The row is locked for the changes to the rates. Position 7 has to be cleared because SetUp
    // gave it 17.
    ASSERT_TRUE(RECLOCK());
    for (auto [n, stawka] : {std::pair{1, "0"}, {2, "8.5"}, {3, "0"}, {5, "8.5"}, {6, "3"}, {7, "0"}})
        ASSERT_TRUE(biezacy().put(QStringLiteral("STAWKAR%1").arg(n),
                                  Decimal::parse(std::string_view(stawka)).value()));
    RECUNLOCK();
    XQLCLOSE();
    std::vector<dbf::Field> kolumny;
    // Adds the ten amount columns to the usual document fields, one for each list position.
    for (int k = 7; k <= 16; ++k)
        kolumny.push_back(dbf::Field::number(QStringLiteral("K_%1").arg(k), 12, 2));
    tabela(QStringLiteral("WPISY"), [&] {
        std::vector<dbf::Field> pola = polaDokumentu();
        pola.insert(pola.end(), kolumny.begin(), kolumny.end());
        return pola;
    }());
    // Position n is the amount column K_(6 + n).
    dopisz(QStringLiteral("WPISY"), {{{QStringLiteral("ROK"), 2024},
                                      {QStringLiteral("K_8"), 100},
                                      {QStringLiteral("K_11"), 500},
                                      {QStringLiteral("K_12"), 30}}});
    otworz(QStringLiteral("WPISY"));
    // Remembered to show that reading the rates does not move the entry's record.
    const qint64 rekord = biezacy().recNo();
    struct {
        const char *stawka;
        const char *kwota;
    } przypadki[] = {{"8.5", "100"}, {"3", "30"}, {"17", "0"}, {"0", "0"}};
    // The rate 8.5 stands at positions 2 and 5; the first wins, so the answer is K_8 = 100 and not
    // the 500 in K_11. The rate 3 at position 6 leads to K_12 = 30, and 17 is no longer held by
    // any position.
    for (const auto &p : przypadki) {
        EXPECT_EQ(KWOTAPRZYCHODUOPODATKOWAWGSTAWKI(*Decimal::parse(std::string_view(p.stawka))),
                  *Decimal::parse(std::string_view(p.kwota)))
            << p.stawka;
        EXPECT_EQ(biezacy().tableName().toUpper(), QStringLiteral("WPISY"));
        EXPECT_EQ(biezacy().recNo(), rekord);
    }
}
