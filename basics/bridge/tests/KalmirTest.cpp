/*
 * Checks how the program of a given year is found, started with its command line or offered for
 * download, without launching a process or opening a page. The fixture redirects the configuration
 * folder, the program folder, the current firm and the process starter, all of them shared by the
 * whole process, and teardown must undo this. Tests create empty files to simulate installed
 * programs and write registry text to simulate registered ones. They then compare the calls
 * collected in m_starty with the expected program and arguments.
 */
#include "basics/bridge/Kalmir.h"

#include "basics/bridge/KatalogProgramu.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/OpenWeb.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Registry.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace kl {

// Leaving out the year passes an empty optional on, which selects the default year.
struct KalmirTestAccess {
    static QString instPath(std::optional<int> rok = {}) { return Kalmir::instPath(rok); }
};

} // namespace kl

using namespace kl;

namespace {

struct Start {
    QString program;
    QStringList argumenty;
};

// A firm, a program folder, the user's registry file and a recording
// starter, all in a temporary folder.
class KalmirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir root(m_dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("program")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("firma/2024")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("config")));
        m_config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // From here on the user's registry file lies in the temporary folder, so registry() does
        // not overwrite the real one.
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        m_katalog = wertola::KatalogProgramu();
        wertola::KatalogProgramu() = root.filePath(QStringLiteral("program"));
        FirmContext::Settings s;
        s.root = root.filePath(QStringLiteral("firma"));
        s.year = 2024;
        m_firm = std::make_unique<FirmContext>(s);
        // Only a raw pointer is registered; m_firm keeps the ownership.
        FirmContext::setCurrent(m_firm.get());
        m_uruchamiacz = ustawUruchamiacz([this](const QString &program, const QStringList &argumenty) {
            m_starty.push_back({program, argumenty});
            return true;
        });
        DIAGNOSTYKA().wlacz(false);
        // Tests compare the number of failed checks exactly, so each must start from zero.
        DIAGNOSTYKA().wyczysc();
    }
    void TearDown() override
    {
        ustawUruchamiacz(m_uruchamiacz);
        // The current firm is cleared before the object is destroyed, otherwise the global pointer
        // would dangle.
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
        wertola::KatalogProgramu() = m_katalog;
        qputenv("XDG_CONFIG_HOME", m_config.toUtf8());
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }

    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString firmRoot() const { return path(QStringLiteral("firma")); }
    // Creates an empty file together with its missing folders; an existing file is emptied.
    static void touch(const QString &file)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Replaces the whole file, so keys from an earlier call in the same test are gone.
    static void registry(const QByteArray &text)
    {
        QFile f(registryFile(RegistryRoot::HKEY_CURRENT_USER));
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
    std::vector<Start> m_starty;

private:
    QString m_config;
    QString m_katalog;
    Uruchamiacz m_uruchamiacz;
};

TEST_F(KalmirTest, ProgramsOf2018To2024AreLookedForOnlyInTheProgramFolder)
{
    // A separate installation of 2021 is registered, and it does not count.
    touch(path("inny2021/Rok"));
    registry("[Software\\Kalmir 2021]\nInstPath=" + path("inny2021").toUtf8() + "\n");
    // inny2021/Rok exists and is registered, yet the answer is no until program/Kalmir2021
    // appears.
    EXPECT_FALSE(Kalmir::jestZainstalowane(2021));
    touch(path("program/Kalmir2021"));
    EXPECT_TRUE(Kalmir::jestZainstalowane(2021));
    EXPECT_FALSE(Kalmir::jestZainstalowane(2018));
    // A folder of that name is no program.
    QDir().mkpath(path("program/Kalmir2018"));
    EXPECT_FALSE(Kalmir::jestZainstalowane(2018));
}

TEST_F(KalmirTest, OtherYearsAreFoundThroughTheRegisteredFolder)
{
    EXPECT_FALSE(Kalmir::jestZainstalowane(2025)); // no registry file at all
    touch(path("k2025/Rok"));
    // Key paths and value names in any case, "/" for "\".
    registry("; the user's keys\n[software/KALMIR 2025]\ninstpath = \"" + path("k2025").toUtf8() +
             "\"\n[Software\\Kalmir 2026]\nInne=x\n");
    // The key was written with other letter case and a forward slash, and the value with blanks
    // and quotes around it. The path must still come back bare.
    EXPECT_EQ(KalmirTestAccess::instPath(2025), path("k2025"));
    EXPECT_TRUE(Kalmir::jestZainstalowane(2025));
    // The key for 2026 exists but has no InstPath, which reads as an empty path.
    EXPECT_EQ(KalmirTestAccess::instPath(2026), QString());
    EXPECT_FALSE(Kalmir::jestZainstalowane(2026));
    // Registered, but the folder holds no program.
    registry("[Software\\Kalmir 2025]\nInstPath=" + path("program").toUtf8() + "\n");
    EXPECT_FALSE(Kalmir::jestZainstalowane(2025));
    // A relative folder would depend on where the program was started.
    const QString biezacy = QDir::currentPath();
    // Makes the relative k2025 point at the folder that does hold Rok. The negative answer then
    // proves that relative paths are refused, not merely that nothing was found.
    QDir::setCurrent(m_dir.path());
    registry("[Software\\Kalmir 2025]\nInstPath=k2025\n");
    EXPECT_FALSE(Kalmir::jestZainstalowane(2025));
    // The working directory belongs to the whole process, so it is put back for the other tests.
    QDir::setCurrent(biezacy);
}

TEST_F(KalmirTest, InstPathDefaultsToTheYearBeforeTheCurrentOne)
{
    // Both years are registered with different folders, so a wrong default would show. In 2030,
    // for example, the folder of 2029 is expected.
    const int rok = QDate::currentDate().year() - 1;
    registry("[Software\\Kalmir " + QByteArray::number(rok) +
             "]\nInstPath=/opt/poprzedni\n[Software\\Kalmir " + QByteArray::number(rok + 1) +
             "]\nInstPath=/opt/biezacy\n");
    EXPECT_EQ(KalmirTestAccess::instPath(), QStringLiteral("/opt/poprzedni"));
}

TEST_F(KalmirTest, CommandLineCarriesTheFirmRootAndTheParameters)
{
    Kalmir::uruchom(2024, Value::array());
    ASSERT_EQ(m_starty.size(), 1u);
    // No such file was created, so the starter is called without the program having to exist on
    // disk.
    EXPECT_EQ(m_starty[0].program, path("program/Kalmir2024"));
    EXPECT_EQ(m_starty[0].argumenty, (QStringList{"-f", firmRoot()}));

    // Leaving the parameters out must equal passing an empty array.
    Kalmir::uruchom(2024);
    ASSERT_EQ(m_starty.size(), 2u);
    EXPECT_EQ(m_starty[1].argumenty, (QStringList{"-f", firmRoot()}));

    DIAGNOSTYKA().wlacz(true);
    Kalmir::uruchom(2024, Value::array());
    ASSERT_EQ(m_starty.size(), 3u);
    // With diagnostics on, -d comes in front of the firm's root.
    EXPECT_EQ(m_starty[2].argumenty, (QStringList{"-d", "-f", firmRoot()}));
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 0);
}

TEST_F(KalmirTest, TextsAndPairsFollowInOrderWithoutDoubleQuotes)
{
    // Holds a text, two complete pairs, a bare number and an array of one. The last two kinds are
    // left out of the command line.
    const Value parametry = Value::array({
        Value("/dane/zestaw \"A\".pit"),
        Value::array({Value("wluid"), Value("12")}),
        Value(7),
        Value::array({Value("wlwnazwisko"), Value("Kowalski \"Junior\"")}),
        Value::array({Value("wlwimie")}),
    });
    Kalmir::uruchom(2019, parametry);
    ASSERT_EQ(m_starty.size(), 1u);
    EXPECT_EQ(m_starty[0].program, path("program/Kalmir2019"));
    // The name of a pair gains a leading dash and its value follows as a separate argument. Double
    // quotes are dropped from texts and values alike, while blanks stay.
    EXPECT_EQ(m_starty[0].argumenty, (QStringList{"-f", firmRoot(), "/dane/zestaw A.pit", "-wluid", "12",
                                                  "-wlwnazwisko", "Kowalski Junior"}));
    // The elements of no known kind are asserted only with diagnostics on.
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 0);
    DIAGNOSTYKA().wlacz(true);
    Kalmir::uruchom(2019, parametry);
    // One failed check for the number 7 and one for the array holding only wlwimie.
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 2);
}

TEST_F(KalmirTest, SeparatelyInstalledProgramStartsWithNoCommandLine)
{
    const Value parametry = Value::array({Value("/dane/x.pit"), Value::array({Value("wluid"), Value("1")})});
    Kalmir::uruchom(2030, parametry);
    EXPECT_TRUE(m_starty.empty()); // not registered: nothing starts

    registry("[Software\\Kalmir 2030]\nInstPath=/opt/kalmir2030\n");
    Kalmir::uruchom(2030, parametry);
    ASSERT_EQ(m_starty.size(), 1u);
    // The program is the file Rok in the registered folder, and the parameters passed in are
    // ignored.
    EXPECT_EQ(m_starty[0].program, QStringLiteral("/opt/kalmir2030/Rok"));
    EXPECT_TRUE(m_starty[0].argumenty.isEmpty());

    registry("[Software\\Kalmir 2030]\nInstPath=opt/kalmir2030\n");
    Kalmir::uruchom(2030, parametry);
    // The count stays at 1, because a relative folder starts nothing.
    EXPECT_EQ(m_starty.size(), 1u);
}

TEST_F(KalmirTest, PobierzOpensTheSameWebPageForEveryYear)
{
    QStringList otwarte;
    const OtwieraczStron poprzedni = ustawOtwieraczStron([&](const QString &adres) {
        otwarte << adres;
        return true;
    });
    // No address is registered yet, so the first two calls give the built-in one, whatever the
    // year.
    Kalmir::pobierz();
    Kalmir::pobierz(2019);
    registry("[Software\\Kalmir]\nAdresPobierania=https://example.org/kalmir\n");
    Kalmir::pobierz(2031);
    // Anything but a web page gives the built-in address.
    registry("[Software\\Kalmir]\nAdresPobierania=file:///bin/sh\n");
    Kalmir::pobierz();
    // The opener captures the local list by reference, so it is replaced before the assertions,
    // which may leave the test early.
    ustawOtwieraczStron(poprzedni);
    ASSERT_EQ(otwarte.size(), 4);
    EXPECT_TRUE(otwarte[0].startsWith(QLatin1String("https://")));
    EXPECT_EQ(otwarte[1], otwarte[0]);
    EXPECT_EQ(otwarte[2], QStringLiteral("https://example.org/kalmir"));
    EXPECT_EQ(otwarte[3], otwarte[0]);
}

} // namespace
