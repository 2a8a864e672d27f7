/*
 * Checks the search for a document by its UID or its KSEF_REF across the year folders of a firm.
 * The folders present decide which years are searched, and the ROK column says which year a row
 * belongs to, so a row can lie in a table and still not be found. The cases set the folders with
 * lata, add rows with dokument and then ask istniejeUID or istniejeKsefRef. Folders and rows are
 * independent of each other, which lets a case change the folders while the rows stay.
 */
#include "basics/documents/lifecycle/tests/FirmaUsuwania.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kl;

// The server's run of the cases is told apart by its suite name.
#ifdef KL_NA_SERWERZE
#define WyszukiwanieWLatach WyszukiwanieWLatachSql
#endif

namespace {

using dbf::Field;
using test::Wiersz;

// A firm with year folders of its own choosing; every document table holds the rows given, whatever their
// year.
class WyszukiwanieWLatach : public test::TestUsuwania {
protected:
    void SetUp() override
    {
        TestUsuwania::SetUp();
        // A skip in the base SetUp leaves only that function, so it is asked for again here before
        // any table is made.
        if (IsSkipped())
            return;
        for (const QString &t :
             {QStringLiteral("DZIENNIK"), QStringLiteral("WPISY"), QStringLiteral("OBROTYD")})
            tabela(t, {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("UID"), 10),
                       Field::text(QStringLiteral("KSEF_REF"), 36)});
        // IMPORT lies with the tables of all years, so it outlives the year folders.
        tabela(QStringLiteral("IMPORT"),
               {Field::text(QStringLiteral("UID"), 10), Field::text(QStringLiteral("KSEF_REF"), 36)}, false);
    }
    void lata(std::initializer_list<int> lata)
    {
        QDir korzen(firm().rootFolder());
        // The folder of 2024 is never removed here, even when it is not in the list. rmdir takes
        // away only empty folders.
        for (int rok = 2019; rok <= 2026; ++rok)
            if (rok != 2024)
                korzen.rmdir(QString::number(rok));
        for (int rok : lata)
            korzen.mkpath(QString::number(rok));
    }
    void dokument(const QString &tabela, int rok, const QString &uid, const QString &ref = QString())
    {
        Wiersz w{{QStringLiteral("UID"), uid}, {QStringLiteral("KSEF_REF"), ref}};
        // IMPORT has no ROK column, so the year passed for it is dropped; the callers pass 0.
        if (tabela != u"IMPORT")
            w.push_back({QStringLiteral("ROK"), rok});
        dodaj(tabela, {w});
    }
};

TEST_F(WyszukiwanieWLatach, TheWalkRunsFromTheNewestFolderToTheYearBeforeTheCurrentOne)
{
    lata({2021, 2022, 2023, 2024});
    dokument(QStringLiteral("DZIENNIK"), 2022, QStringLiteral("U2022DZ"));
    dokument(QStringLiteral("DZIENNIK"), 2023, QStringLiteral("U2023DZ"));
    dokument(QStringLiteral("WPISY"), 2024, QStringLiteral("U2024WP"));
    dokument(QStringLiteral("OBROTYD"), 2023, QStringLiteral("U2023OB"));
    dokument(QStringLiteral("IMPORT"), 0, QStringLiteral("UIMPORT"));
    dokument(QStringLiteral("OBROTYD"), 2025, QStringLiteral("U2025OB"));

    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2023DZ")));
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2024WP")));
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2023OB")));
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("UIMPORT")));
    // The row and its folder both exist, but 2022 lies below the lower end of the walk, which is
    // 2023.
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2022DZ")));
    // No folder of 2025: the walk starts at 2024.
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2025OB")));
    // The beginning of a stored UID is no match; the whole text has to agree.
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2023")));

    // A folder of 2025 moves only the upper end: the walk now takes 2025, 2024 and 2023.
    lata({2023, 2024, 2025});
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2025OB")));
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("U2023DZ")));
}

TEST_F(WyszukiwanieWLatach, YearsOnlyOlderThanTheYearBeforeSearchNothing)
{
    dokument(QStringLiteral("IMPORT"), 0, QStringLiteral("UIMPORT"), QStringLiteral("REF-1"));
    lata({2021, 2022});
    // lata leaves 2024 in place, so it is renamed to something that is not a year.
    QDir(firm().rootFolder()).rename(QStringLiteral("2024"), QStringLiteral("2024x"));
    // With no year to walk, even the IMPORT row is not reached, although its table lies outside
    // the year folders.
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("UIMPORT")));
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeKsefRef(QStringLiteral("REF-1")));
    QDir(firm().rootFolder()).rename(QStringLiteral("2024x"), QStringLiteral("2024"));
    // The same row is found once 2024 is back, so the miss above came from the folders alone.
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeUID(QStringLiteral("UIMPORT")));
}

TEST_F(WyszukiwanieWLatach, AnEInvoiceReferenceIsFoundWithoutItsTrailingBlanks)
{
    lata({2023, 2024});
    const QString ref = QStringLiteral("5260250274-20240115-0A1B2C3D4E-5F");
    // The UID stays empty, so only the reference can lead to this row.
    dokument(QStringLiteral("WPISY"), 2023, QString(), ref);
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeKsefRef(ref));
    EXPECT_TRUE(FunkcjeKsiegowe::istniejeKsefRef(ref + QStringLiteral("  ")));
    EXPECT_FALSE(FunkcjeKsiegowe::istniejeKsefRef(ref.left(20)));
}

} // namespace
