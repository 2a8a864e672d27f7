#include "basics/years/DaneRoczne.h"

#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

using namespace kl;

namespace {

std::vector<int> jakoLiczby(const std::vector<Decimal> &lata)
{
    std::vector<int> out;
    for (const Decimal &r : lata)
        out.push_back(int(r.toInt64()));
    return out;
}

// A firm over a fresh folder holding the given entries, current for the
// rest of the test.
class DaneRoczneTest : public ::testing::Test {
protected:
    void otworz(std::initializer_list<QString> foldery, const QString &plik = {}, int rok = 2024)
    {
        ASSERT_TRUE(m_katalog.isValid());
        QDir root(m_katalog.path());
        for (const QString &f : foldery)
            ASSERT_TRUE(root.mkpath(f));
        if (!plik.isEmpty()) {
            QFile f(root.filePath(plik));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FirmContext::Settings s;
        s.root = m_katalog.path();
        s.year = rok;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
    }

    void TearDown() override { FirmContext::setCurrent(nullptr); }

private:
    QTemporaryDir m_katalog;
    std::unique_ptr<FirmContext> m_firma;
};

} // namespace

TEST_F(DaneRoczneTest, OnlyEntriesNamedWithTheYearsDigitsCount)
{
    // A plain file named like a year is an entry too.
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2024"), QStringLiteral("2019"), QStringLiteral("Tabele"),
                                    QStringLiteral("2023a"), QStringLiteral("02022"), QStringLiteral("0"),
                                    QStringLiteral("Kalmir"), QStringLiteral("2021")},
                                   QStringLiteral("2020")));
    EXPECT_EQ(jakoLiczby(DaneRoczne::dostepneLata()), (std::vector<int>{2019, 2020, 2021, 2024}));
}

TEST_F(DaneRoczneTest, NoYearsGiveAnEmptyList)
{
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty()); // no firm open
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("Tabele")}));
    EXPECT_TRUE(DaneRoczne::dostepneLata().empty());
}

TEST_F(DaneRoczneTest, TheLatestYearFolderUpToTheGivenYearCounts)
{
    // A file named like a year is no year folder.
    ASSERT_NO_FATAL_FAILURE(otworz({QStringLiteral("2019"), QStringLiteral("2023"), QStringLiteral("2031"),
                                    QStringLiteral("1999"), QStringLiteral("Tabele")},
                                   QStringLiteral("2024")));
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2025), 2023);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2023), 2023);
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2022), 2019);
    // 1999 lies below the search's floor.
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2018), 0);
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(2020));
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane(2018));
}

TEST_F(DaneRoczneTest, OnlyYearsAfterTheCurrentOneCountAsNoData)
{
    const int przyszly = QDate::currentDate().year() + 1;
    ASSERT_NO_FATAL_FAILURE(otworz({QString::number(przyszly)}, {}, przyszly));
    EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane());
    EXPECT_EQ(DaneRoczne::pobierzOstatniRok(), 0);
    EXPECT_TRUE(DaneRoczne::istniejaJakiekolwiekDane(przyszly));
}
