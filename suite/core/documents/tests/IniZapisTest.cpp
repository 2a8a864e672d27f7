/*
 * Checks that INIFILE keeps changes in memory until save, and what save then leaves on disk. Each
 * test works in its own temporary folder, makes its changes with update and compares the file's
 * whole text, so a lost comment, a moved section or a changed line end fails the test.
 */
#include "suite/core/documents/INIFILE.h"
#include "suite/core/documents/tests/PlikiTestowe.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kl {

using testy::zapisz;

TEST(IniZapisTest, UpdateIsSeenAtOnceAndSaveKeepsTheRestOfTheFile)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("Ustawienia.ini"));
    zapisz(
        sciezka,
        "; komentarz\r\n[Aktualizacja]\r\nwersja=1.0\r\nInne=x\r\n\r\n[Archiwum]\r\nOstatnie=01.01.2025\r\n");
    INIFILE ini(sciezka);
    // Section and key are matched without regard to case: this hits the existing wersja=1.0, and
    // the saved line keeps the file's spelling, wersja=2.0.
    ini.update(QStringLiteral("aktualizacja"), QStringLiteral("Wersja"), QStringLiteral("2.0"));
    // A new key goes after the section's last entry, Inne=x, and before the blank line that closes
    // the section.
    ini.update(QStringLiteral("Aktualizacja"), QStringLiteral("Interwał"), QStringLiteral("14"));
    ini.update(QStringLiteral("Nowa"), QStringLiteral("Klucz"), QStringLiteral("wartość"));
    EXPECT_EQ(ini.get(QStringLiteral("Aktualizacja"), QStringLiteral("wersja")), QStringLiteral("2.0"));
    // Not yet written.
    EXPECT_EQ(INIFILE(sciezka).get(QStringLiteral("Aktualizacja"), QStringLiteral("Wersja")),
              QStringLiteral("1.0"));
    ASSERT_TRUE(ini.save());
    // The file's line ends stay as they were.
    EXPECT_EQ(testy::wczytaj(sciezka),
              QStringLiteral("; komentarz\r\n[Aktualizacja]\r\nwersja=2.0\r\nInne=x\r\nInterwał=14\r\n\r\n"
                             "[Archiwum]\r\nOstatnie=01.01.2025\r\n\r\n[Nowa]\r\nKlucz=wartość\r\n"));
    const INIFILE ponownie(sciezka);
    EXPECT_EQ(ponownie.get(QStringLiteral("Aktualizacja"), QStringLiteral("Interwał")), QStringLiteral("14"));
    EXPECT_EQ(ponownie.get(QStringLiteral("Nowa"), QStringLiteral("Klucz")), QStringLiteral("wartość"));
}

TEST(IniZapisTest, AMissingFileAndFolderAreMadeAndAnUnwritableOneIsLeftAlone)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("firma/Ustawienia.ini"));
    INIFILE ini(sciezka);
    ini.update(QStringLiteral("Archiwum"), QStringLiteral("Interwał"), QStringLiteral("7"));
    ASSERT_TRUE(ini.save());
    // With no earlier text to follow, the lines end in a line feed alone.
    EXPECT_EQ(testy::wczytaj(sciezka), QStringLiteral("[Archiwum]\nInterwał=7\n"));

    INIFILE bezSciezki{QString()};
    bezSciezki.update(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    // An empty path leaves nowhere to write, so save answers false.
    EXPECT_FALSE(bezSciezki.save());

    // A folder in place of the file: nothing written, the change kept.
    const QString folder = katalog.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    INIFILE zly(folder);
    zly.update(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"));
    EXPECT_FALSE(zly.save());
    EXPECT_EQ(zly.get(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("C"));
}

} // namespace kl
