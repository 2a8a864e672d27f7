/*
 * Runs UzupelnianieSkladekZUS against a WSPLAC table and checks both the rows it leaves and the
 * notices it shows. A test passes reference months and the firm's saved months to przygotuj, calls
 * the fill-in, then reads the table back through stan and the dialogs through powiadomienia. The
 * cases cover correcting known amounts, filling empty ones, appending missing months, and what
 * happens when a row is locked, a field is missing or the table is unknown. Several tests call the
 * fill-in twice, because a repeated run must neither change rows nor announce anything again.
 */
#include "accounting/parameters/UzupelnianieParametrow.h"
#include "accounting/parameters/tests/FirmaParametrow.h"

#include <gtest/gtest.h>

namespace kl::wertola::test {
namespace {

using dbf::Field;

const QString WSPLAC = QStringLiteral("WSPLAC");
// Expected in the fill-in notices as the pointer to the settings page. It ends the notices about a
// single amount, while in the notice about an appended month a full stop and the accident rate
// sentence follow it.
const QString Wskazanie = QStringLiteral("Sprawdź ustawienia w Kartoteki i ustawienia\\Firma\\Składki na "
                                         "ubezpieczenie społeczne, zdrowotne i fundusze pozaubezpieczeniowe");

// The order matters: RuntimeErrorGoesToDiagnosticsAndSelectionIsRestored removes WYPADKOWE and
// WYPADKOWEW by their positions 6 and 7, so a field inserted before them would shift that cut.
std::vector<Field> polaWsplac()
{
    return {Field::number(QStringLiteral("ROK"), 4),
            Field::number(QStringLiteral("MIESIAC"), 2),
            Field::number(QStringLiteral("PODSTAWA_Z"), 10, 2),
            Field::number(QStringLiteral("PODSTAWA_P"), 10, 2),
            Field::number(QStringLiteral("SWP"), 10, 2),
            Field::number(QStringLiteral("MAX_ODL_Z"), 10, 2),
            Field::number(QStringLiteral("WYPADKOWE"), 5, 2),
            Field::number(QStringLiteral("WYPADKOWEW"), 5, 2),
            Field::number(QStringLiteral("FP"), 5, 2)};
}

// Builds one row with the year and month first, then the amounts given. miesiac(2024, 1) therefore
// names no amounts at all, which is how the tests write a month still waiting to be filled.
Wiersz miesiac(int rok, int m, std::initializer_list<std::pair<QString, Value>> reszta = {})
{
    Wiersz w{{QStringLiteral("ROK"), rok}, {QStringLiteral("MIESIAC"), m}};
    w.insert(w.end(), reszta.begin(), reszta.end());
    return w;
}

// Joins the table set-up and the reading of results for one table. Notices add up over the whole
// test, so a count taken after a second run includes those of the first.
class SkladkiZUS : public FirmaParametrow {
public:
    explicit SkladkiZUS(bool naSerwerze = false) : FirmaParametrow(naSerwerze) {}
    // wzorce are the reference months the fill-in draws on, zapisane the rows the firm already
    // has. The table has to be made before rows can be added, hence the order of the two calls.
    // Pass pola only to test a table with a different structure.
    void przygotuj(std::vector<Wiersz> wzorce, const std::vector<Wiersz> &zapisane,
                   std::vector<Field> pola = polaWsplac())
    {
        tabelaZWzorcami(WSPLAC, std::move(pola), std::move(wzorce));
        dopisz(WSPLAC, zapisane);
    }
    std::vector<std::vector<Value>> stan(const QStringList &pola) { return wiersze(WSPLAC, pola); }
    QStringList powiadomienia() const { return dialogi.texts(DialogKind::Notice); }
};

// There are no reference rows here, so a changed amount can only come from the corrections built
// into the fill-in. A correction depends on the amount and the month together: 1273.00 becomes
// 1272.60 in January 2024, stays in February and becomes 1290 in July.
TEST_F(SkladkiZUS, CorrectsOnlyTheKnownWrongAmountsSilently)
{
    przygotuj({}, {
                      miesiac(2018, 5, {{QStringLiteral("PODSTAWA_Z"), kw("3554.00")}}),
                      miesiac(2018, 6, {{QStringLiteral("PODSTAWA_Z"), kw("3554.10")}}),
                      miesiac(2023, 2, {{QStringLiteral("PODSTAWA_Z"), kw("5224.45")}}),
                      miesiac(2024, 1,
                              {{QStringLiteral("PODSTAWA_P"), kw("1273.00")},
                               {QStringLiteral("MAX_ODL_Z"), 10200}}),
                      miesiac(2024, 2, {{QStringLiteral("PODSTAWA_P"), kw("1273.00")}}),
                      miesiac(2024, 7, {{QStringLiteral("PODSTAWA_P"), kw("1273.00")}}),
                      miesiac(2025, 1, {{QStringLiteral("MAX_ODL_Z"), 11600}}),
                      miesiac(2026, 1, {{QStringLiteral("MAX_ODL_Z"), 11600}}),
                  });
    QStringList opisy;
    // The callback receives one description for the whole run, not one for each month or amount.
    UzupelnianieSkladekZUS([&](const QString &t) { opisy << t; });

    EXPECT_EQ(opisy,
              QStringList{QStringLiteral("Uzupełnianie składek na ubezpieczenie społeczne, zdrowotne i "
                                         "fundusze pozaubezpieczeniowe")});
    const auto w =
        stan({QStringLiteral("PODSTAWA_Z"), QStringLiteral("PODSTAWA_P"), QStringLiteral("MAX_ODL_Z")});
    ASSERT_EQ(w.size(), 8u);
    // 3554.00 in May 2018 is corrected to 3554.93, while the close but different 3554.10 of June
    // 2018 in the next check must survive.
    EXPECT_EQ(w[0][0].number(), kw("3554.93"));
    EXPECT_EQ(w[1][0].number(), kw("3554.10"));
    EXPECT_EQ(w[2][0].number(), kw("5224.46"));
    EXPECT_EQ(w[3][1].number(), kw("1272.60"));
    // Two fields of the same row are corrected in one run: PODSTAWA_P above and here MAX_ODL_Z,
    // from 10200 to 11600.
    EXPECT_EQ(w[3][2].number(), Decimal(11600));
    EXPECT_EQ(w[4][1].number(), kw("1273.00"));
    EXPECT_EQ(w[5][1].number(), Decimal(1290));
    // 11600 is replaced by 12900 for January 2025, yet the same 11600 saved for January 2026 is
    // kept.
    EXPECT_EQ(w[6][2].number(), Decimal(12900));
    EXPECT_EQ(w[7][2].number(), Decimal(11600));
    EXPECT_TRUE(powiadomienia().isEmpty());
}

// An empty amount takes the one from the reference row of the same month, and a month with several
// filled amounts gives a single notice. January 2024 gets PODSTAWA_Z, SWP and MAX_ODL_Z, but only
// PODSTAWA_Z is announced.
TEST_F(SkladkiZUS, FillsEmptyAmountsWithOneNoticePerMonth)
{
    // The reference months for 2023 stand after those for 2024 on purpose, while the saved rows
    // run the other way; the order of the notices below shows which list is followed.
    przygotuj(
        {
            miesiac(2024, 1,
                    {{QStringLiteral("PODSTAWA_Z"), kw("7824.00")},
                     {QStringLiteral("SWP"), kw("8181.72")},
                     {QStringLiteral("MAX_ODL_Z"), 11600}}),
            miesiac(2024, 2,
                    {{QStringLiteral("PODSTAWA_Z"), kw("7824.00")}, {QStringLiteral("SWP"), kw("8181.72")}}),
            miesiac(2024, 3, {{QStringLiteral("PODSTAWA_Z"), 0}, {QStringLiteral("SWP"), 0}}),
            miesiac(2023, 4, {{QStringLiteral("MAX_ODL_Z"), 10200}}),
            miesiac(2023, 5, {{QStringLiteral("MAX_ODL_Z"), 10200}}),
        },
        {
            miesiac(2023, 4,
                    {{QStringLiteral("MAX_ODL_Z"), 8700},
                     {QStringLiteral("PODSTAWA_Z"), 1},
                     {QStringLiteral("SWP"), 1}}),
            miesiac(2023, 5,
                    {{QStringLiteral("MAX_ODL_Z"), 8800},
                     {QStringLiteral("PODSTAWA_Z"), 1},
                     {QStringLiteral("SWP"), 1}}),
            miesiac(2024, 1),
            miesiac(2024, 2, {{QStringLiteral("PODSTAWA_Z"), 100}, {QStringLiteral("MAX_ODL_Z"), 1}}),
            miesiac(2024, 3, {{QStringLiteral("MAX_ODL_Z"), 1}}),
        });
    UzupelnianieSkladekZUS();

    const auto w = stan({QStringLiteral("PODSTAWA_Z"), QStringLiteral("SWP"), QStringLiteral("MAX_ODL_Z")});
    ASSERT_EQ(w.size(), 5u);
    EXPECT_EQ(w[0][2].number(), Decimal(10200)); // 8700 in 2023 counts as empty
    // 8800 is neither zero nor the 8700 treated as empty, so it stays although the reference says
    // 10200.
    EXPECT_EQ(w[1][2].number(), Decimal(8800));
    EXPECT_EQ(w[2][0].number(), kw("7824.00"));
    EXPECT_EQ(w[2][1].number(), kw("8181.72"));
    EXPECT_EQ(w[2][2].number(), Decimal(11600));
    EXPECT_EQ(w[3][0].number(), Decimal(100)); // set already: left alone
    // Amounts are decided one by one: February keeps its own base of 100 and still receives the
    // missing SWP.
    EXPECT_EQ(w[3][1].number(), kw("8181.72"));
    EXPECT_TRUE(w[4][0].number().isZero()); // a standard amount of 0 fills nothing
    EXPECT_TRUE(w[4][1].number().isZero());

    const QString nl = QStringLiteral("\r\n\r\n");
    // The notices come in the order of the reference rows: January 2024, February 2024, then April
    // 2023. May 2023 and March 2024 have none, as nothing was filled there.
    EXPECT_EQ(
        powiadomienia(),
        (QStringList{
            QStringLiteral("Uzupełniono automatycznie podstawę składek ubezpieczenia zdrowotnego od miesiąca "
                           "Styczeń 2024.") +
                nl + QStringLiteral("Nowa kwota to 7824.00 zł") + nl + Wskazanie,
            QStringLiteral("Uzupełniono automatycznie przeciętne miesięczne wynagrodzenie w sektorze "
                           "przedsiębiorstw za IV kwartał poprzedniego roku od miesiąca Luty 2024.") +
                nl + QStringLiteral("Nowa kwota to 8181.72 zł") + nl + Wskazanie,
            QStringLiteral("Uzupełniono automatycznie maksymalne odliczenie ubezpieczenia zdrowotnego od "
                           "dochodu/zaliczenia do kosztów od miesiąca Kwiecień 2023.") +
                nl + QStringLiteral("Nowa kwota to 10200 zł") + nl + Wskazanie,
        }));

    UzupelnianieSkladekZUS();
    EXPECT_EQ(powiadomienia().size(), 3) << "a filled amount is not announced again";
}

// The same fill-in on disk and on the SQL server.
using SkladkiZUSObuRodzajow = NaObuRodzajach<SkladkiZUS>;

// An appended month carries on the firm's WYPADKOWE from the month before as long as WYPADKOWEW is
// the same in both. February 2024 has 1.67 like January, so it gets the firm's 3.33 and not the
// 1.80 of the reference. April has 2.00 against 1.67 in March, so it takes the reference rate of
// 2.00.
TEST_P(SkladkiZUSObuRodzajow, AppendsMissingMonthsKeepingTheFirmsRateWhenTheReferenceIsUnchanged)
{
    if (bezSerwera())
        GTEST_SKIP() << "no SQL server";
    // NIE_MA_POLA is not among the table's fields. A reference value without a matching field must
    // not stop the append, and FP from the same row still has to arrive.
    przygotuj(
        {
            miesiac(2022, 12, {{QStringLiteral("WYPADKOWE"), kw("1.67")}}),
            miesiac(2024, 2,
                    {{QStringLiteral("WYPADKOWE"), kw("1.80")},
                     {QStringLiteral("FP"), kw("2.45")},
                     {QStringLiteral("NIE_MA_POLA"), 5},
                     {QStringLiteral("WYPADKOWEW"), kw("1.67")}}),
            miesiac(2024, 3,
                    {{QStringLiteral("WYPADKOWE"), kw("1.80")}, {QStringLiteral("WYPADKOWEW"), kw("1.67")}}),
            miesiac(2024, 4,
                    {{QStringLiteral("WYPADKOWE"), kw("2.00")}, {QStringLiteral("WYPADKOWEW"), kw("2.00")}}),
        },
        {miesiac(2024, 1,
                 {{QStringLiteral("WYPADKOWE"), kw("3.33")}, {QStringLiteral("WYPADKOWEW"), kw("1.67")}})});
    // Opened only to prove that this run really uses the kind of table the parameter asks for,
    // then closed before the fill-in starts.
    ASSERT_GT(OTWORZZBIOR(WSPLAC), 0);
    EXPECT_EQ(biezacy().isSql(), GetParam());
    ZAMKNIJZBIOR();
    UzupelnianieSkladekZUS();

    const auto w = stan({QStringLiteral("ROK"), QStringLiteral("MIESIAC"), QStringLiteral("WYPADKOWE"),
                         QStringLiteral("FP")});
    ASSERT_EQ(w.size(), 4u) << "2022 lies before the year before the accounting year";
    EXPECT_EQ(w[1][1].number(), Decimal(2));
    EXPECT_EQ(w[1][2].number(), kw("3.33"));
    EXPECT_EQ(w[1][3].number(), kw("2.45"));
    EXPECT_EQ(w[2][2].number(), kw("3.33")) << "compares with the month appended just before";
    EXPECT_EQ(w[3][2].number(), kw("2.00"));

    const QStringList p = powiadomienia();
    ASSERT_EQ(p.size(), 3);
    const QString nl = QStringLiteral("\r\n\r\n");
    EXPECT_EQ(
        p[0],
        QStringLiteral("Uzupełniono automatycznie składki na ubezpieczenie społeczne, zdrowotne i fundusze "
                       "pozaubezpieczeniowe, koszty uzyskania przychodu i inne dla miesiąca ") +
            nl + QStringLiteral("Luty 2024.") + nl + Wskazanie + QStringLiteral(".") + nl +
            QStringLiteral("Stawka na ubezpieczenie wypadkowe NIE została zmieniona i wynosi 3.33%."));
    // March is compared with the February row appended in this same run, so 3.33 passes on from
    // January through February.
    EXPECT_TRUE(p[1].endsWith(QStringLiteral("NIE została zmieniona i wynosi 3.33%.")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Kwiecień 2024.")));
    EXPECT_TRUE(
        p[2].endsWith(QStringLiteral("Stawka na ubezpieczenie wypadkowe została zmieniona i wynosi 2.00%.")));

    // The months from 2024 now exist and December 2022 is still left out, so the second run adds
    // no row and no notice.
    UzupelnianieSkladekZUS();
    EXPECT_EQ(stan({QStringLiteral("ROK")}).size(), 4u);
    EXPECT_EQ(powiadomienia().size(), 3);
}

// The parameter picks the storage: false gives a DBF table and true an SQL one. The lambda turns
// it into a readable suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Tabele, SkladkiZUSObuRodzajow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Sql" : "Dbf"; });

// The only saved month, June 2024, is later than the appended January 2023. Its rate of 3.00 must
// not be carried back although WYPADKOWEW is 1.67 in both, so the new row takes the reference rate
// of 1.67.
TEST_F(SkladkiZUS, MonthWithoutAnEarlierOneTakesTheStandardRate)
{
    przygotuj(
        {miesiac(2023, 1,
                 {{QStringLiteral("WYPADKOWE"), kw("1.67")}, {QStringLiteral("WYPADKOWEW"), kw("1.67")}})},
        {miesiac(2024, 6,
                 {{QStringLiteral("WYPADKOWE"), kw("3.00")}, {QStringLiteral("WYPADKOWEW"), kw("1.67")}})});
    UzupelnianieSkladekZUS();
    const auto w = stan({QStringLiteral("ROK"), QStringLiteral("WYPADKOWE")});
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[1][1].number(), kw("1.67"));
    ASSERT_EQ(powiadomienia().size(), 1);
    EXPECT_TRUE(powiadomienia()[0].endsWith(QStringLiteral("została zmieniona i wynosi 1.67%.")));
    // Needed beside the check above, since a notice ending in "NIE została zmieniona i wynosi
    // 1.67%." would pass that one too.
    EXPECT_FALSE(powiadomienia()[0].contains(QStringLiteral("NIE")));
}

// The test holds the row lock from a work area of its own while the fill-in runs, then releases it
// and runs the fill-in again.
TEST_F(SkladkiZUS, LockedRowIsLeftUnchangedWithoutNotice)
{
    przygotuj({miesiac(2024, 1, {{QStringLiteral("PODSTAWA_Z"), 7824}})}, {miesiac(2024, 1)});
    ASSERT_GT(OTWORZZBIOR(WSPLAC), 0);
    // Remembered because the lock can be released only after returning to the area that holds it.
    const int blokujacy = firm().areas().selected();
    ASSERT_TRUE(RECLOCK());
    firm().areas().select(0);

    DIAGNOSTYKA().wlacz(true);
    UzupelnianieSkladekZUS();
    DIAGNOSTYKA().wlacz(false);
    // A row locked by someone else is an expected state, so it must not be reported as a runtime
    // error.
    EXPECT_TRUE(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad")).isEmpty());
    EXPECT_TRUE(powiadomienia().isEmpty());
    EXPECT_EQ(firm().areas().selected(), 0);
    firm().areas().select(blokujacy);
    RECUNLOCK();
    ZAMKNIJZBIOR();
    EXPECT_TRUE(stan({QStringLiteral("PODSTAWA_Z")})[0][0].number().isZero());

    // The skipped month is still empty, so the next run after the unlock fills it and gives the
    // notice that was held back.
    UzupelnianieSkladekZUS();
    EXPECT_EQ(stan({QStringLiteral("PODSTAWA_Z")})[0][0].number(), Decimal(7824));
    EXPECT_EQ(powiadomienia().size(), 1);
}

TEST_F(SkladkiZUS, RuntimeErrorGoesToDiagnosticsAndSelectionIsRestored)
{
    DIAGNOSTYKA().wlacz(true);
    std::vector<Field> bezStawek = polaWsplac();
    // Drops positions 6 and 7, the end of the range being exclusive. Without WYPADKOWE and
    // WYPADKOWEW, appending February 2024 fails when it needs the rates.
    bezStawek.erase(bezStawek.begin() + 6, bezStawek.begin() + 8);
    przygotuj({miesiac(2024, 2)}, {miesiac(2024, 1)}, bezStawek);
    // Another table is opened first so that there is a real selection to restore. It is also the
    // one area that may remain open at the end.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("WALUTA")), 0);
    const int wybrany = firm().areas().selected();

    UzupelnianieSkladekZUS();
    DIAGNOSTYKA().wlacz(false);
    EXPECT_EQ(firm().areas().selected(), wybrany);
    EXPECT_EQ(firm().areas().numbers().size(), 1u) << "WSPLAC is closed";
    EXPECT_EQ(DIAGNOSTYKA().linie().filter(QStringLiteral("raportujBlad: WSPLAC")).size(), 1);
    EXPECT_TRUE(powiadomienia().isEmpty());
}

// With the table's definition removed, the fill-in must return without a dialog and without
// leaving a work area open.
TEST_F(SkladkiZUS, MissingTableEndsQuietly)
{
    TableDictionary::instance().remove(WSPLAC);
    UzupelnianieSkladekZUS();
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_TRUE(firm().areas().numbers().empty());
}

} // namespace
} // namespace kl::wertola::test
