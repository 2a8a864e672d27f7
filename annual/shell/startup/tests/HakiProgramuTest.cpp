/*
 * Checks the start-up hooks: APPSYS replaces the options object and the date format,
 * ustawFormatDaty falls back to the dot for unusable separators, and DBESYS prepares the database
 * engines without an SQL server. The first two tests change process-wide state and leave no
 * options and the dot format behind.
 */
#include "annual/shell/startup/HakiProgramu.h"

#include "runtime/Conversions.h"
#include "suite/application/HakiAplikacji.h"
#include "suite/core/options/OPCJERDZENIA.h"

#include <QDate>

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(HakiProgramuTest, ApplicationHookMakesFreshOptionsAndTheDateFormat)
{
    Opcje() = std::make_shared<OPCJERDZENIA>();
    Opcje()->separatorDaty = QStringLiteral("-");
    // Holding the old pointer keeps that object alive, so the new one cannot reuse its address and
    // the inequality below means something.
    const auto stare = Opcje();
    APPSYS();
    ASSERT_TRUE(Opcje());
    EXPECT_NE(Opcje(), stare);
    EXPECT_EQ(formatDaty(), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(dtoc(QDate(2024, 12, 31)), QStringLiteral("31.12.2024"));
    Opcje().reset();
}

TEST(HakiProgramuTest, DateFormatTakesTheSeparator)
{
    struct Przypadek {
        QString separator;
        QString data;
    };
    // An empty, two-character or digit separator falls back to the dot, so "--" gives 31.12.2024.
    const std::vector<Przypadek> przypadki = {
        {QStringLiteral("-"), QStringLiteral("31-12-2024")},
        {QStringLiteral("/"), QStringLiteral("31/12/2024")},
        {QString(), QStringLiteral("31.12.2024")},
        {QStringLiteral("--"), QStringLiteral("31.12.2024")},
        {QStringLiteral("1"), QStringLiteral("31.12.2024")},
    };
    for (const Przypadek &p : przypadki) {
        ustawFormatDaty(p.separator);
        EXPECT_EQ(dtoc(QDate(2024, 12, 31)), p.data) << p.separator.toStdString();
    }
    ustawFormatDaty(QStringLiteral("-"));
    EXPECT_EQ(formatDaty(), QStringLiteral("dd-mm-yyyy"));
    ustawFormatDaty(QStringLiteral("."));
}

TEST(HakiProgramuTest, DatabaseHookSetsUpTheDbfEnginesOnly)
{
    DBESYS();
    EXPECT_TRUE(silnikiBazyDanych().przygotowane);
    EXPECT_FALSE(silnikiBazyDanych().serwerSql);
}

} // namespace
} // namespace kl
