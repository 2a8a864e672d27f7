/*
 * Puts one DZIENNIK row at a time in front of the accounting functions and checks how they judge
 * it for VAT corrections and for bad-debt relief. Those functions take no arguments: they answer
 * from the current record and, for the relief, from the firm's flags. A case therefore has to
 * write its row, open the table on that record and set pkpir or ryczalt before it calls them.
 * Expected amounts are kept as text and parsed to Decimal, so they are compared exactly.
 */
#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/documents/tests/FirmaKsiegowa.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

using namespace kl;

namespace {

using dbf::Field;
using test::Wiersz;

// A book row and what a bad-debt relief answers on it.
struct PrzypadekZlegoDlugu {
    // Written to KSIEGA; 0 stands for a row that is not in the book.
    int kolumna;
    bool zlyDlug;
    // Written to TYP_FAKT. For the book relief, 17 and 18 qualify a row even without the bad-debt
    // mark, while 16 does not.
    int typ;
    const char *wartosc;
    bool ulga;
    // Expected amounts carry no sign: a row of -1000.00 that lowers the base is listed as 1000.00
    // under zmniejsza and 0 under zwieksza.
    const char *zmniejsza, *zwieksza;
};

// One DZIENNIK row at a time, the selected work area standing on it.
class KorektyIZleDlugiTest : public ::testing::Test, public test::FirmaKsiegowa {
protected:
    void SetUp() override
    {
        // No case writes REJESTR, so the rows stay outside the registers and their book value is
        // taken from BRUTTO.
        tabelaDokumentow(
            QStringLiteral("DZIENNIK"),
            {Field::date(QStringLiteral("DATA_DOST")), Field::number(QStringLiteral("MIES_VAT_D"), 2),
             Field::number(QStringLiteral("ROK_VAT_D"), 4), Field::number(QStringLiteral("KSIEGA"), 2),
             Field::logical(QStringLiteral("ZLY_DLUG")), Field::number(QStringLiteral("TYP_FAKT"), 2),
             Field::number(QStringLiteral("REJESTR"), 2), Field::number(QStringLiteral("BRUTTO"), 12, 2)});
    }
    void TearDown() override
    {
        while (firm().areas().current())
            ZAMKNIJZBIOR();
    }
    // Leaves the new row as the current record of the only open table. Rows of earlier calls stay
    // in the table, so m_rekord counts them: the third call appends a third row and opens record
    // 3. Adding a DZIENNIK row by another way would break this count.
    void stan(Wiersz w)
    {
        while (firm().areas().current())
            ZAMKNIJZBIOR();
        dopisz(QStringLiteral("DZIENNIK"), {w});
        otworz(QStringLiteral("DZIENNIK"), ++m_rekord);
    }
    // A row of the book with its book value (BRUTTO of a row outside the registers).
    void ksiega(int kolumna, bool zlyDlug, int typ, const char *wartosc)
    {
        // The amount has to be a readable number, because the parse result is dereferenced
        // directly.
        stan({{QStringLiteral("KSIEGA"), kolumna},
              {QStringLiteral("ZLY_DLUG"), zlyDlug},
              {QStringLiteral("TYP_FAKT"), typ},
              {QStringLiteral("BRUTTO"), *Decimal::parse(std::string_view(wartosc))}});
    }
    // Each case as the current row: whether the relief applies and the
    // values that lower and raise its base, then the test's own checks.
    void sprawdzUlge(std::initializer_list<PrzypadekZlegoDlugu> przypadki, bool (*ulga)(),
                     Decimal (*zmniejsza)(), Decimal (*zwieksza)(),
                     const std::function<void(const std::string &opis)> &poza)
    {
        for (const PrzypadekZlegoDlugu &p : przypadki) {
            ksiega(p.kolumna, p.zlyDlug, p.typ, p.wartosc);
            // Names the failing case by column and amount, for example "7 -1000.00".
            const std::string opis = std::to_string(p.kolumna) + " " + p.wartosc;
            EXPECT_EQ(ulga(), p.ulga) << opis;
            EXPECT_EQ(zmniejsza(), *Decimal::parse(std::string_view(p.zmniejsza))) << opis;
            EXPECT_EQ(zwieksza(), *Decimal::parse(std::string_view(p.zwieksza))) << opis;
            // Runs while the row is still current, so the extra checks can ask other functions
            // about the same record.
            poza(opis);
        }
    }
    qint64 m_rekord = 0;
};

TEST_F(KorektyIZleDlugiTest, TheDeliveryPeriodIsComparedWithTheVatPeriodByMonthAndByQuarter)
{
    struct Przypadek {
        QDate dostawa;
        int miesiacVat, rokVat;
        bool miesieczna;
        int rok, miesiac;
        bool kwartalna;
        int kwartal;
    };
    // The year counts in both comparisons. 28 March 2024 against VAT month 4 differs by month and
    // by quarter (1 against 2). 2 April against month 5 differs by month only, both being in
    // quarter 2. 20 December 2023 against 12/2024 has the same month and quarter but another year,
    // so both corrections apply.
    const Przypadek przypadki[] = {
        {QDate(2024, 3, 28), 4, 2024, true, 2024, 3, true, 1},
        {QDate(2024, 4, 2), 5, 2024, true, 2024, 4, false, 2},
        {QDate(2023, 12, 20), 12, 2024, true, 2023, 12, true, 4},
        {QDate(2024, 6, 30), 6, 2024, false, 2024, 6, false, 2},
        // An empty delivery date is month 0 of year 0, the first quarter.
        {QDate(), 0, 0, false, 0, 0, false, 1},
        {QDate(), 1, 0, true, 0, 0, false, 1},
    };
    for (const Przypadek &p : przypadki) {
        stan({{QStringLiteral("DATA_DOST"), p.dostawa},
              {QStringLiteral("MIES_VAT_D"), p.miesiacVat},
              {QStringLiteral("ROK_VAT_D"), p.rokVat}});
        // An empty date prints as nothing, so the last two cases are told apart by the VAT month,
        // 0 or 1.
        const std::string opis =
            p.dostawa.toString(Qt::ISODate).toStdString() + " " + std::to_string(p.miesiacVat);
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIIDO(), p.miesieczna) << opis;
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIIDOrok(), p.rok) << opis;
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIIDOmiesiac(), p.miesiac) << opis;
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIUDO(), p.kwartalna) << opis;
        // The quarterly form reports the same delivery year as the monthly one, hence the shared
        // expected value.
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIUDOrok(), p.rok) << opis;
        EXPECT_EQ(FunkcjeKsiegowe::korektaVIUDOkwartal(), p.kwartal) << opis;
    }
}

TEST_F(KorektyIZleDlugiTest, ABookFirmsBadDebtsMoveTheTaxBaseBySignAndColumn)
{
    firma().pkpir = true;
    // The sign works in opposite ways by column. In column 7, -1000.00 lowers the base and 1000.00
    // raises it; in column 13, -250.00 raises it and 300.00 lowers it. A zero amount still counts
    // as relief but moves neither value.
    sprawdzUlge(
        {
            {7, true, 0, "-1000.00", true, "1000.00", "0"},
            {7, true, 0, "1000.00", true, "0", "1000.00"},
            {8, false, 17, "-40.50", true, "40.50", "0"},
            {13, false, 18, "-250.00", true, "0", "250.00"},
            {13, true, 0, "300.00", true, "300.00", "0"},
            {10, true, 0, "0", true, "0", "0"},
            // Outside the relief: not a bad debt, or not in the book.
            {13, false, 16, "300.00", false, "0", "0"},
            {0, true, 17, "300.00", false, "0", "0"},
        },
        FunkcjeKsiegowe::ulgaNaZleDlugi,
        FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe,
        FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe, [](const std::string &opis) {
            // Not a lump-sum firm.
            EXPECT_FALSE(FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) << opis;
            EXPECT_EQ(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod(), Decimal(0))
                << opis;
        });

    firma().pkpir = false;
    // This row has both the mark and kind 17, so the switched-off pkpir flag alone makes the
    // relief false and both amounts zero.
    ksiega(7, true, 17, "-1000.00");
    EXPECT_FALSE(FunkcjeKsiegowe::ulgaNaZleDlugi());
    EXPECT_EQ(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe(), Decimal(0));
    EXPECT_EQ(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe(), Decimal(0));
}

TEST_F(KorektyIZleDlugiTest, ALumpSumFirmsBadDebtsMoveTheRevenueOnlyWhenMarkedAsSuch)
{
    firma().ryczalt = true;
    // Both columns follow the plain sign rule: -120.00 in column 3 lowers the revenue by 120.00
    // and 80.00 in column 5 raises it by 80.00. Column 0 is left out even when the row is marked.
    sprawdzUlge(
        {
            {3, true, 0, "-120.00", true, "120.00", "0"},
            {5, true, 0, "80.00", true, "0", "80.00"},
            // The transaction kind does not count here.
            {3, false, 17, "-120.00", false, "0", "0"},
            {0, true, 0, "-120.00", false, "0", "0"},
        },
        FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie,
        FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod,
        FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod,
        [](const std::string &opis) { EXPECT_FALSE(FunkcjeKsiegowe::ulgaNaZleDlugi()) << opis; });
    // A kind-17 entry takes part in the book relief but not in the lump-sum one.
    firma().ryczalt = false;
    firma().pkpir = true;
    ksiega(7, false, 17, "-10.00");
    EXPECT_TRUE(FunkcjeKsiegowe::ulgaNaZleDlugi());
    EXPECT_FALSE(FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie());
}

} // namespace
