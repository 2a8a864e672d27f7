/*
 * Checks the application object and the start-up hooks through the program-wide state they leave
 * behind: the options object, the engine record, the function registry and the handler for
 * unhandled errors. That state outlives a single test, so the options test clears its object both
 * before and after. The error hook ends the process, so it runs inside death tests.
 */
#include "suite/application/HakiAplikacji.h"
#include "runtime/FunctionRegistry.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/RaiseError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl {
namespace {

TEST(APLIKACJATest, ParametrMatchesWholeArgumentsExactly)
{
    APLIKACJA app(QStringLiteral("2025.2.2.4251"));
    EXPECT_EQ(app.wersja(), QStringLiteral("2025.2.2.4251"));
    EXPECT_FALSE(app.parametr(QStringLiteral("-d")));
    // Neither "-d" inside a longer argument nor "-D" in the other case may count as "-d".
    app.aParametry = {QStringLiteral("-f"), QStringLiteral("/dane -d"), QStringLiteral("-D")};
    EXPECT_FALSE(app.parametr(QStringLiteral("-d")));
    app.aParametry.append(QStringLiteral("-d"));
    EXPECT_TRUE(app.parametr(QStringLiteral("-d")));
}

TEST(APLIKACJATest, WithoutWidgetApplicationTheSplashShowsNothing)
{
    APLIKACJA app(QStringLiteral("1"));
    app.RozpocznijLadowanie();
    EXPECT_EQ(app.oknoLadowania(), nullptr);
    app.ZakonczLadowanie();
}

TEST(APLIKACJATest, RequirementsNeedASettingsFolder)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    // The requirements check follows this variable, so it works in the temporary folder. The cfg
    // folder does not exist yet and has to be made along with the settings folder in it.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("cfg")).toLocal8Bit());
    APLIKACJA app(QStringLiteral("1"));
    EXPECT_TRUE(app.SprawdzWymagania());
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("cfg/WertolaBorealii"))).isDir());

    // A file where the folder should be: the folder cannot be made.
    QFile blocker(dir.filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("plik")).toLocal8Bit());
    EXPECT_FALSE(app.SprawdzWymagania());
    qputenv("XDG_CONFIG_HOME", old);
}

TEST(HakiAplikacjiTest, ApplicationHookKeepsTheProgramsOptionsObject)
{
    // Starting from null makes the first hook call create the object; the second call must then
    // keep that same object.
    Opcje().reset();
    APPAPPSYS();
    ASSERT_TRUE(Opcje());
    const auto same = Opcje();
    APPAPPSYS();
    EXPECT_EQ(Opcje(), same);
    Opcje().reset();
}

TEST(HakiAplikacjiTest, DatabaseHookRecordsTheEnginesAndRegistersTableFunctions)
{
    APPDBESYS(false);
    EXPECT_TRUE(silnikiBazyDanych().przygotowane);
    EXPECT_FALSE(silnikiBazyDanych().serwerSql);
    EXPECT_TRUE(FunctionRegistry::instance().contains(QStringLiteral("ISSQL")));
    APPDBESYS(true);
    EXPECT_TRUE(silnikiBazyDanych().serwerSql);
}

// One kind of error carries a QString, the other is a plain standard exception; the hook must
// print the text of both.
[[noreturn]] void rzucBlad(bool wlasny)
{
    if (wlasny)
        throw RuntimeError(QStringLiteral("Zbiór zajęty"));
    throw std::logic_error("zly stan");
}

// An error that escapes where no caller can take it.
void bezObslugi(bool wlasny) noexcept
{
    // An exception that leaves a noexcept function goes to std::terminate, with no chance for a
    // caller to catch it.
    rzucBlad(wlasny);
}

TEST(HakiAplikacjiDeathTest, AnUnhandledErrorEndsTheProgramWithItsText)
{
    // In this style the child process runs the test binary anew, so the hook is installed only in
    // the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            APPERRORSYS();
            bezObslugi(true);
        },
        "Błąd krytyczny: Zbiór zajęty");
    EXPECT_DEATH(
        {
            APPERRORSYS();
            bezObslugi(false);
        },
        "Błąd krytyczny: zly stan");
}

} // namespace
} // namespace kl
