#include "basics/years/DaneRoczne.h"

#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace {

std::vector<int> jakoLiczby(const std::vector<Decimal> &lata)
{
    std::vector<int> out;
    for (const Decimal &r : lata)
        out.push_back(int(r.toInt64()));
    return out;
}

} // namespace

TEST(DaneRoczneTest, OnlyEntriesNamedWithTheYearsDigitsCount)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char *f : {"2024", "2019", "Tabele", "2023a", "02022", "0", "Kalmir", "2021"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(f)));
    // A plain file named like a year is an entry too.
    QFile plik(root.filePath(QStringLiteral("2020")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();

    FirmContext::Settings s;
    s.root = dir.path();
    s.year = 2024;
    FirmContext firm(s);
    FirmContext::setCurrent(&firm);
    EXPECT_EQ(jakoLiczby(DaneRoczne::dostepneLata()), (std::vector<int>{2019, 2020, 2021, 2024}));
    FirmContext::setCurrent(nullptr);
}

TEST(DaneRoczneTest, NoYearsGiveAnEmptyList)
{
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty()); // no firm open
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Tabele"));
    FirmContext::Settings s;
    s.root = dir.path();
    s.year = 2024;
    FirmContext firm(s);
    FirmContext::setCurrent(&firm);
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty());
    FirmContext::setCurrent(nullptr);
}

TEST(DaneRoczneTest, TheLatestYearFolderUpToTheGivenYearCounts)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char *f : {"2019", "2023", "2031", "1999", "Tabele"})
        ASSERT_TRUE(root.mkpath(QString::fromLatin1(f)));
    // A file named like a year is no year folder.
    QFile plik(root.filePath(QStringLiteral("2024")));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();

    FirmContext::Settings s;
    s.root = dir.path();
    s.year = 2024;
    FirmContext firm(s);
    FirmContext::setCurrent(&firm);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2025), 2023);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2023), 2023);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2022), 2019);
    // 1999 lies below the search's floor.
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2018), 0);
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(2020));
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane(2018));
    FirmContext::setCurrent(nullptr);
}

TEST(DaneRoczneTest, OnlyYearsAfterTheCurrentOneCountAsNoData)
{
    QTemporaryDir dir;
    const int przyszly = QDate::currentDate().year() + 1;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::number(przyszly)));
    FirmContext::Settings s;
    s.root = dir.path();
    s.year = przyszly;
    FirmContext firm(s);
    FirmContext::setCurrent(&firm);
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane());
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(), 0);
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(przyszly));
    FirmContext::setCurrent(nullptr);
}
