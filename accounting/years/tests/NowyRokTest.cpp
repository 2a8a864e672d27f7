/*
 * Drives NowyRok::utworz against real year folders in the FirmaTestowa fixture. Each test opens a
 * year with otworz, which sets the globals NowyRok starts from, then sets rok and calls utworz.
 * The outcome is read back from the disk, the editor window and the globals, or from the recorded
 * failure dialog when the year is refused.
 */
#include "accounting/years/NowyRok.h"
#include "accounting/company/DaneFirmy.h"
#include "accounting/company/tests/FirmaTestowa.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFileInfo>
#include <QWidget>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

using NowyRokTest = FirmaTestowa;

TEST_F(NowyRokTest, TheFirmsFirstYearGetsAnEmptyFolderAndTheNewFirmEditor)
{
    otworz(2024);
    // utworz refuses a year whose folder exists, so the fixture's own 2024 folder has to go before
    // 2024 can stand for a first year.
    QDir(publiczne().KatalogDanych).removeRecursively();
    NowyRok n;
    EXPECT_EQ(n.rok, 2025);
    n.rok = 2024;
    ASSERT_TRUE(n.utworz());
    EXPECT_EQ(n.rokPoprzedni(), 0);
    EXPECT_TRUE(QFileInfo(korzen() + QStringLiteral("2024")).isDir());
    ASSERT_TRUE(n.okno());
    EXPECT_EQ(n.okno()->windowTitle(), QStringLiteral("Tworzenie nowej firmy"));
    EXPECT_EQ(publiczne().RokKsiegowy, 2024);
    EXPECT_EQ(publiczne().KatalogDanych, korzen() + QStringLiteral("2024/"));
}

TEST_F(NowyRokTest, TheCompanyAndOwnersAreCarriedOverFromTheLatestEarlierYear)
{
    otworz(2023);
    DaneFirmy d;
    d.nazwa = QStringLiteral("Zakład");
    d.formaPrawna = QStringLiteral("F");
    ASSERT_TRUE(DaneFirmy::zapisz(d));
    {
        // The block ends before utworz runs, so both table objects are gone by the time their
        // files are carried over.
        auto w =
            dbf::DbfTable::create(korzen() + QStringLiteral("2023/wspolnik.dbf"),
                                  {dbf::Field::text(QStringLiteral("NAZWISKO"), 40)}, dbf::MemoKind::None);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w.table->append());
        // The year's own records stay behind.
        auto dz = dbf::DbfTable::create(korzen() + QStringLiteral("2023/dziennik.dbf"),
                                        {dbf::Field::text(QStringLiteral("OPIS"), 40)}, dbf::MemoKind::None);
        ASSERT_TRUE(dz);
    }

    NowyRok n;
    EXPECT_EQ(n.rok, 2024);
    // Leaves 2024 without data: the source must be found by searching back to 2023, not by taking
    // rok - 1.
    n.rok = 2025;
    ASSERT_TRUE(n.utworz());
    EXPECT_EQ(n.rokPoprzedni(), 2023);
    EXPECT_EQ(n.okno()->windowTitle(), QStringLiteral("Poprawianie danych firmy"));
    EXPECT_TRUE(QFileInfo(korzen() + QStringLiteral("2025/wspolnik.dbf")).isFile());
    EXPECT_FALSE(QFileInfo::exists(korzen() + QStringLiteral("2025/dziennik.dbf")));
    DaneFirmy nowe;
    ASSERT_TRUE(DaneFirmy::wczytaj(nowe));
    EXPECT_EQ(nowe.nazwa, QStringLiteral("Zakład"));
    EXPECT_EQ(DaneFirmy::iloscWspolnikow(), 1);
}

TEST_F(NowyRokTest, AYearWhoseDataExistIsNotCreatedAgain)
{
    otworz(2025);
    // Has to exist before utworz runs, as it records the failure message checked below.
    ScriptedDialogs dialogi;
    NowyRok n;
    n.rok = 2025;
    EXPECT_FALSE(n.utworz());
    EXPECT_FALSE(n.okno());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Dane dla roku 2025 już istnieją")});
}
