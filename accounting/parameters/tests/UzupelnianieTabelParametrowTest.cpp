/*
 * Checks the fill-ins of the remaining parameter tables: the tax scale in ROK, the fixed asset
 * amounts in WSST, the mileage rates in STAWKI and the payment identifiers. The tests create a
 * table together with its reference rows, add the firm's own rows, run the fill-in and read the
 * table back. The tax scale only completes rows that exist, whereas WSST and STAWKI gain a row for
 * each missing key. The identifier fill-in touches no table here and is tested through a function
 * placed in the registry.
 */
#include "accounting/parameters/UzupelnianieParametrow.h"
#include "accounting/parameters/tests/FirmaParametrow.h"
#include "runtime/FunctionRegistry.h"

#include <gtest/gtest.h>

namespace kl::wertola::test {
namespace {

using dbf::Field;

// The thirteen fields that make up the scale. The list serves both to build the ROK table and to
// drive the loop over partly filled rows, so a field added here is covered in both places.
const QStringList PolaSkali{
    QStringLiteral("PROG_POD1"), QStringLiteral("STAWKA1"),   QStringLiteral("PROG_RUP1"),
    QStringLiteral("ULGA_POD"),  QStringLiteral("PROG_POD2"), QStringLiteral("STAWKA2"),
    QStringLiteral("PROG_RUP2"), QStringLiteral("STAWKA3"),   QStringLiteral("PROG_RUP3"),
    QStringLiteral("PROG_POD3"), QStringLiteral("STAWKA4"),   QStringLiteral("PROG_RUP4"),
    QStringLiteral("ILOSC_PR")};

class TabeleParametrow : public FirmaParametrow {
public:
    QStringList opisy;
    // The returned function writes to opisy through this, so it must not be kept beyond the life
    // of the fixture.
    OpisPostepu opis()
    {
        return [this](const QString &t) { opisy << t; };
    }
};

// A row takes the reference scale only if its year has one and its own scale is empty. Rows are
// never added for other years, and fields outside the scale are left alone.
TEST_F(TabeleParametrow, TaxScaleIsFilledOnlyForAnExistingYearWithAnEmptyScale)
{
    std::vector<Field> pola{Field::number(QStringLiteral("ROK_KS"), 4),
                            Field::number(QStringLiteral("INNE"), 5)};
    for (const QString &p : PolaSkali)
        pola.push_back(Field::number(p, 12, 2));
    // OBCE is a field the table does not have; it stands for reference data the fill-in has to
    // pass over.
    auto wzorzec = [](int rok) {
        return Wiersz{{QStringLiteral("ROK_KS"), rok},
                      {QStringLiteral("PROG_POD1"), 120000},
                      {QStringLiteral("STAWKA1"), 12},
                      {QStringLiteral("ULGA_POD"), 3600},
                      {QStringLiteral("OBCE"), 1}};
    };
    tabelaZWzorcami(QStringLiteral("ROK"), pola,
                    {wzorzec(2022), wzorzec(2023), wzorzec(2024), wzorzec(2025)});
    // Each pass appends one more 2022 row with a single scale field set to 1 and looks at that
    // last row. With STAWKA2 set, for example, PROG_POD1 and ULGA_POD must both read 0 and not the
    // reference 120000 and 3600.
    for (const QString &tylkoTo : PolaSkali) {
        SCOPED_TRACE(tylkoTo.toStdString());
        dopisz(QStringLiteral("ROK"), {{{QStringLiteral("ROK_KS"), 2022}, {tylkoTo, 1}}});
        UzupelnianieSkaliPodatkowej();
        const auto w =
            wiersze(QStringLiteral("ROK"), {QStringLiteral("PROG_POD1"), QStringLiteral("ULGA_POD")});
        EXPECT_EQ(w.back()[0].number(), Decimal(tylkoTo == QStringLiteral("PROG_POD1") ? 1 : 0));
        EXPECT_EQ(w.back()[1].number(), Decimal(tylkoTo == QStringLiteral("ULGA_POD") ? 1 : 0));
    }
    // Two rows of the same year, both with an empty scale. INNE lies outside the scale, so its 7
    // shows that filling the first row does not overwrite other data.
    dopisz(QStringLiteral("ROK"), {{{QStringLiteral("ROK_KS"), 2024}, {QStringLiteral("INNE"), 7}},
                                   {{QStringLiteral("ROK_KS"), 2024}}});
    UzupelnianieSkaliPodatkowej(opis());

    EXPECT_EQ(opisy, QStringList{QStringLiteral("Uzupełnianie skali podatkowej")});
    const auto w = wiersze(QStringLiteral("ROK"), {QStringLiteral("ROK_KS"), QStringLiteral("PROG_POD1"),
                                                   QStringLiteral("STAWKA1"), QStringLiteral("INNE")});
    // Thirteen rows from the loop plus these two make 15. The reference years 2023 and 2025 have
    // no row in the table and must not add one.
    ASSERT_EQ(w.size(), PolaSkali.size() + 2) << "a year the table lacks is never appended";
    EXPECT_EQ(w[w.size() - 2][1].number(), Decimal(120000));
    EXPECT_EQ(w[w.size() - 2][2].number(), Decimal(12));
    EXPECT_EQ(w[w.size() - 2][3].number(), Decimal(7));
    EXPECT_TRUE(w.back()[1].number().isZero()) << "only the first row of the year";
    EXPECT_TRUE(dialogi.shown().empty());
}

// A second work area keeps the 2024 row locked during the first run, which must leave the scale
// empty and report no error. Once the lock is released, the same call fills in 120000.
TEST_F(TabeleParametrow, LockedYearRowKeepsItsEmptyScale)
{
    std::vector<Field> pola{Field::number(QStringLiteral("ROK_KS"), 4)};
    for (const QString &p : PolaSkali)
        pola.push_back(Field::number(p, 12, 2));
    tabelaZWzorcami(QStringLiteral("ROK"), pola,
                    {{{QStringLiteral("ROK_KS"), 2024}, {QStringLiteral("PROG_POD1"), 120000}}});
    dopisz(QStringLiteral("ROK"), {{{QStringLiteral("ROK_KS"), 2024}}});
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("ROK")), 0);
    const int blokujacy = firm().areas().selected();
    ASSERT_TRUE(RECLOCK());
    firm().areas().select(0);
    DIAGNOSTYKA().wlacz(true);
    UzupelnianieSkaliPodatkowej();
    DIAGNOSTYKA().wlacz(false);
    EXPECT_TRUE(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad")).isEmpty());
    // Unlocking and closing work on the selected area, so the locking area has to be selected
    // again first.
    firm().areas().select(blokujacy);
    RECUNLOCK();
    ZAMKNIJZBIOR();
    EXPECT_TRUE(wiersze(QStringLiteral("ROK"), {QStringLiteral("PROG_POD1")})[0][0].number().isZero());
    UzupelnianieSkaliPodatkowej();
    EXPECT_EQ(wiersze(QStringLiteral("ROK"), {QStringLiteral("PROG_POD1")})[0][0].number(), Decimal(120000));
}

// The key is ROK in WSST and DATA in STAWKI. A key already present keeps the firm's values, so
// 2023 stays at 55 although the reference has 100, while 2024 is appended with 200.
TEST_F(TabeleParametrow, FixedAssetAndMileageRowsAreAppendedOnlyForMissingKeys)
{
    tabelaZWzorcami(
        QStringLiteral("WSST"),
        {Field::number(QStringLiteral("ROK"), 4), Field::number(QStringLiteral("STAWKA"), 8, 2)},
        {{{QStringLiteral("ROK"), 2023}, {QStringLiteral("STAWKA"), 100}},
         {{QStringLiteral("ROK"), 2024}, {QStringLiteral("STAWKA"), 200}, {QStringLiteral("OBCE"), 1}}});
    dopisz(QStringLiteral("WSST"), {{{QStringLiteral("ROK"), 2023}, {QStringLiteral("STAWKA"), 55}}});
    const QDate d1(2023, 1, 17), d2(2024, 3, 1);
    tabelaZWzorcami(QStringLiteral("STAWKI"),
                    {Field::date(QStringLiteral("DATA")), Field::text(QStringLiteral("OPIS"), 30),
                     Field::number(QStringLiteral("STAWKA"), 8, 4)},
                    {{{QStringLiteral("DATA"), d1}, {QStringLiteral("STAWKA"), kw("0.8358")}},
                     {{QStringLiteral("DATA"), d2},
                      {QStringLiteral("OPIS"), QStringLiteral("samochód")},
                      {QStringLiteral("STAWKA"), kw("1.15")}}});

    // The second pass finds the keys added by the first, so both tables must still hold two rows.
    // The descriptions are reported in both passes, even when there is nothing left to add.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        UzupelnianieSkladekSrodkowTrwalych(opis());
        UzupelnianieStawekZa1Km(opis());
    }
    EXPECT_EQ(opisy, (QStringList{QStringLiteral("Uzupełnianie składek środków trwałych"),
                                  QStringLiteral("Uzupełnianie stawek za przejazd 1 km"),
                                  QStringLiteral("Uzupełnianie składek środków trwałych"),
                                  QStringLiteral("Uzupełnianie stawek za przejazd 1 km")}));
    const auto wsst = wiersze(QStringLiteral("WSST"), {QStringLiteral("ROK"), QStringLiteral("STAWKA")});
    ASSERT_EQ(wsst.size(), 2u);
    EXPECT_EQ(wsst[0][1].number(), Decimal(55));
    EXPECT_EQ(wsst[1][0].number(), Decimal(2024));
    EXPECT_EQ(wsst[1][1].number(), Decimal(200));
    const auto stawki = wiersze(QStringLiteral("STAWKI"),
                                {QStringLiteral("DATA"), QStringLiteral("OPIS"), QStringLiteral("STAWKA")});
    ASSERT_EQ(stawki.size(), 2u);
    EXPECT_EQ(stawki[0][0].date(), d1);
    EXPECT_EQ(stawki[0][2].number(), kw("0.8358"));
    EXPECT_EQ(stawki[1][0].date(), d2);
    // Trimmed because text read from a fixed-width field can come back padded with spaces.
    EXPECT_EQ(stawki[1][1].text().trimmed(), QStringLiteral("samochód"));
    EXPECT_TRUE(firm().areas().numbers().empty());
    EXPECT_TRUE(dialogi.shown().empty());
}

// The reference year is a text that cannot be stored in the numeric ROK field, so the fill-in
// fails after it has begun a new row. One error must be reported for WSST and no work area may
// stay open.
TEST_F(TabeleParametrow, AppendedRowIsNotLeftLockedAfterAFailedStore)
{
    DIAGNOSTYKA().wlacz(true);
    tabelaZWzorcami(QStringLiteral("WSST"), {Field::number(QStringLiteral("ROK"), 4)},
                    {{{QStringLiteral("ROK"), QStringLiteral("nie liczba")}}});
    UzupelnianieSkladekSrodkowTrwalych();
    DIAGNOSTYKA().wlacz(false);
    EXPECT_EQ(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad: WSST")).size(), 1);
    EXPECT_TRUE(firm().areas().numbers().empty());
}

// The fill-in calls whatever is registered as ZAPLATA:uzupelnijUID. The first call reaches the
// counter; the second runs after the function is removed and must simply do nothing.
TEST_F(TabeleParametrow, PaymentIdentifiersAreLeftToTheSettlementLibrary)
{
    int wywolania = 0;
    FunctionRegistry::instance().add(QStringLiteral("ZAPLATA:uzupelnijUID"), [&](const ValueList &) {
        ++wywolania;
        return Value();
    });
    UzupelnianieUIDZaplat(opis());
    // Removed while wywolania still exists, since the registered function refers to this local
    // variable.
    FunctionRegistry::instance().remove(QStringLiteral("ZAPLATA:uzupelnijUID"));
    UzupelnianieUIDZaplat();
    EXPECT_EQ(wywolania, 1);
    EXPECT_EQ(opisy, QStringList{QStringLiteral("Uzupełnianie identyfikatorów zapłat")});
}

} // namespace
} // namespace kl::wertola::test
