/*
 * Checks the options object against real INI files: its defaults, a round trip through zapisz and
 * wczytaj, rejected values, failed saves and the default path. The fixture gives each test a
 * temporary folder of its own, and the file in it exists only once zapiszTekst or zapisz has
 * written it. Where other lines must survive a save, the raw text of the file is compared, not
 * just the values read back.
 */
#include "suite/core/options/OPCJERDZENIA.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace kl {
namespace {

class OpcjeTest : public ::testing::Test {
protected:
    QString plik() const { return m_dir.filePath(QStringLiteral("ustawienia/Opcje.ini")); }
    // Makes the folder first, since QFile creates no missing directories. A failing ASSERT here
    // leaves only this helper, not the test that called it.
    void zapiszTekst(const QByteArray &tekst)
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("ustawienia")));
        QFile f(plik());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tekst);
    }
    // A file that cannot be opened gives an empty text, so the caller's comparison is what fails.
    QString tekst() const
    {
        QFile f(plik());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir m_dir;
};

TEST_F(OpcjeTest, FreshObjectHoldsDefaultsAndAMissingFileKeepsThem)
{
    OPCJERDZENIA o(plik());
    EXPECT_EQ(o.separatorDaty, QStringLiteral("."));
    EXPECT_TRUE(o.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow);
    EXPECT_TRUE(o.wczytaj());
    EXPECT_TRUE(o.blad().isEmpty());
    EXPECT_EQ(o.separatorDaty, QStringLiteral("."));
}

TEST_F(OpcjeTest, SavedOptionsReadBackAndOtherLinesStay)
{
    // The section is written in lower case here and as [Opcje] elsewhere; reading "/" from it
    // shows that case does not matter.
    zapiszTekst("; komentarz\n[Inne]\nklucz=1\n[opcje]\nseparatorDaty=/\nPrzyszlaOpcja=7\n");
    OPCJERDZENIA o(plik());
    ASSERT_TRUE(o.wczytaj());
    EXPECT_EQ(o.separatorDaty, QStringLiteral("/"));
    o.separatorDaty = QStringLiteral("-");
    o.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = false;
    o.interfejs = QStringLiteral("TDI");
    o.trybMenu = 2;
    o.darkMode = true;
    o.wielkoscPaskaNarzedzi = 1.5;
    o.maxIloscIkonPaskaNarzedzi = 12;
    o.Nowosci = QStringLiteral("wakacje-skladkowe");
    ASSERT_TRUE(o.zapisz()) << o.blad().toStdString();

    const QString t = tekst();
    EXPECT_TRUE(t.startsWith(QStringLiteral("; komentarz\n[Inne]\nklucz=1\n"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PrzyszlaOpcja=7"))) << t.toStdString();
    // Exactly one occurrence shows that the stored line was replaced and not joined by a second.
    EXPECT_EQ(t.count(QStringLiteral("separatorDaty=")), 1) << t.toStdString();

    OPCJERDZENIA p(plik());
    ASSERT_TRUE(p.wczytaj());
    EXPECT_EQ(p.separatorDaty, QStringLiteral("-"));
    EXPECT_FALSE(p.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow);
    EXPECT_EQ(p.interfejs, QStringLiteral("TDI"));
    EXPECT_EQ(p.trybMenu, 2);
    EXPECT_TRUE(p.darkMode);
    // 1.5 is exact in binary, so plain equality holds after the trip through text.
    EXPECT_EQ(p.wielkoscPaskaNarzedzi, 1.5);
    EXPECT_EQ(p.maxIloscIkonPaskaNarzedzi, 12);
    EXPECT_EQ(p.Nowosci, QStringLiteral("wakacje-skladkowe"));
}

TEST_F(OpcjeTest, InvalidStoredValuesKeepTheHeldOnesAndAreNamed)
{
    // Each line breaks its option in another way: two digits as separator, a word as flag, a
    // fraction as whole number, a word as count, nothing as flag.
    zapiszTekst("[Opcje]\nseparatorDaty=12\nUzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow=moze\n"
                "trybMenu=1.5\nmaxIloscIkonPaskaNarzedzi=duzo\ndarkMode=\n");
    OPCJERDZENIA o(plik());
    EXPECT_TRUE(o.wczytaj());
    EXPECT_EQ(o.separatorDaty, QStringLiteral("."));
    EXPECT_TRUE(o.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow);
    EXPECT_TRUE(o.blad().contains(QStringLiteral("separatorDaty")));
    EXPECT_TRUE(o.blad().contains(QStringLiteral("UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow")));
    EXPECT_EQ(o.trybMenu, 1);
    EXPECT_EQ(o.maxIloscIkonPaskaNarzedzi, 40);
    EXPECT_FALSE(o.darkMode);
    for (const char *klucz : {"trybMenu", "maxIloscIkonPaskaNarzedzi", "darkMode"})
        EXPECT_TRUE(o.blad().contains(QLatin1String(klucz))) << klucz;
}

TEST_F(OpcjeTest, AFailedSaveLeavesTheOldFile)
{
    zapiszTekst("[Opcje]\nseparatorDaty=-\n");
    OPCJERDZENIA o(plik());
    o.separatorDaty = QStringLiteral("");
    EXPECT_FALSE(o.zapisz());
    EXPECT_FALSE(o.blad().isEmpty());
    EXPECT_EQ(tekst(), QStringLiteral("[Opcje]\nseparatorDaty=-\n"));

    // A folder where the file's folder should be made.
    OPCJERDZENIA w(m_dir.filePath(QStringLiteral("ustawienia/Opcje.ini/pod/Opcje.ini")));
    EXPECT_FALSE(w.zapisz());
    EXPECT_EQ(tekst(), QStringLiteral("[Opcje]\nseparatorDaty=-\n"));
}

TEST(OpcjeDomyslneTest, DefaultFileLiesInTheUsersSettingsFolder)
{
    // The environment belongs to the whole process. The check is an EXPECT, so the line that sets
    // the variable again runs even when it fails.
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg-x");
    EXPECT_EQ(OPCJERDZENIA().plik(), QStringLiteral("/tmp/cfg-x/WertolaBorealii/Opcje.ini"));
    qputenv("XDG_CONFIG_HOME", old);
}

} // namespace
} // namespace kl
