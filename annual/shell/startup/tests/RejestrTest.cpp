/*
 * Checks the registry calls, which keep the values of a root in a text file of [key] sections and
 * name=value lines. SETREGISTRY edits that file and tells whether it succeeded; QUERYREGISTRY
 * reads it and gives an empty string when nothing is found. The fixture points the settings folder
 * into a temporary one, so each test starts without stored values.
 */
#include "suite/functions/Registry.h"

#include "StartTestu.h"

namespace kl {
namespace {

constexpr RegistryRoot HKCU = RegistryRoot::HKEY_CURRENT_USER;

class RejestrTest : public test::StartTestu {};

TEST_F(RejestrTest, ValuesReadBackExactly)
{
    struct Przypadek {
        QString klucz;
        QString nazwa;
        QString wartosc;
    };
    // The rows hold what a plain line format easily loses: an empty value name, inner quotes,
    // outer spaces, non-ASCII letters in a key and an empty value.
    const std::vector<Przypadek> przypadki = {
        {QStringLiteral("Software\\Wertola Borealii\\"), QStringLiteral("InstPath"),
         QStringLiteral("/opt/Wertola")},
        {QStringLiteral("SOFTWARE\\Classes\\.pit"), QString(), QStringLiteral("PITFile")},
        {QStringLiteral("SOFTWARE\\Classes\\PITFile\\shell\\Otwórz\\command"), QString(),
         QStringLiteral("\"/opt/Kalmir2024\" \"/opt\" \"%1\"")},
        {QStringLiteral("Software\\Kalmir"), QStringLiteral("Odstepy"), QStringLiteral("  z odstępami  ")},
        {QStringLiteral("Software\\Kalmir"), QStringLiteral("Pusta"), QString()},
    };
    // All rows are written before the first is read, so a write that damaged an earlier entry
    // would show.
    for (const Przypadek &p : przypadki)
        ASSERT_TRUE(SETREGISTRY(HKCU, p.klucz, p.nazwa, p.wartosc)) << p.klucz.toStdString();
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(QUERYREGISTRY(HKCU, p.klucz, p.nazwa), p.wartosc) << p.klucz.toStdString();
    // Key paths without regard to case, separator kind or a trailing separator.
    EXPECT_EQ(QUERYREGISTRY(HKCU, QStringLiteral("software/wertola borealii"), QStringLiteral("instpath")),
              QStringLiteral("/opt/Wertola"));
    // A missing name and a missing key both read as empty, just like the stored "Pusta", so an
    // empty result does not prove that a value is absent.
    EXPECT_TRUE(QUERYREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("Brak")).isEmpty());
    EXPECT_TRUE(QUERYREGISTRY(HKCU, QStringLiteral("Software\\Brak"), QStringLiteral("InstPath")).isEmpty());
}

TEST_F(RejestrTest, AValueIsReplacedInPlaceAndOtherLinesStay)
{
    plik(registryFile(HKCU), "; reczny wpis\n[Software\\Kalmir]\nAdresPobierania=https://example.org\n"
                             "InstPath=/stary\n\n[Software\\Inny]\nInstPath=/inny\n");
    ASSERT_TRUE(SETREGISTRY(HKCU, QStringLiteral("software\\kalmir"), QStringLiteral("INSTPATH"),
                            QStringLiteral("/nowy")));
    ASSERT_TRUE(
        SETREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("Nowa"), QStringLiteral("1")));
    // The replaced line keeps its place but takes the caller's spelling and quotes, while the
    // section header stays as it was. The new name goes after the last line of its section, before
    // the blank line.
    EXPECT_EQ(tresc(registryFile(HKCU)),
              QStringLiteral("; reczny wpis\n[Software\\Kalmir]\nAdresPobierania=https://example.org\n"
                             "INSTPATH=\"/nowy\"\nNowa=\"1\"\n\n[Software\\Inny]\nInstPath=/inny\n"));
    EXPECT_EQ(QUERYREGISTRY(HKCU, QStringLiteral("Software\\Inny"), QStringLiteral("InstPath")),
              QStringLiteral("/inny"));
}

TEST_F(RejestrTest, WhatALineCannotHoldIsRefusedAndTheFileStays)
{
    ASSERT_TRUE(
        SETREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("A"), QStringLiteral("1")));
    const QString przed = tresc(registryFile(HKCU));
    // Each refused text would change the file's structure: the line break would let "[Zly]" open a
    // section, and "A=B" would read back as the name A.
    EXPECT_FALSE(SETREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("A"),
                             QStringLiteral("1\n[Zly]")));
    EXPECT_FALSE(
        SETREGISTRY(HKCU, QStringLiteral("Software]\n[Zly"), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_FALSE(
        SETREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("A=B"), QStringLiteral("1")));
    EXPECT_FALSE(SETREGISTRY(HKCU, QString(), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(tresc(registryFile(HKCU)), przed);
}

TEST_F(RejestrTest, AnUnwritableSettingsFolderIsAFailure)
{
    // A plain file in place of the settings folder makes the write fail, and reading then behaves
    // as if nothing were stored.
    const QString zablokowany = sciezka(QStringLiteral("blokada"));
    plik(zablokowany);
    qputenv("XDG_CONFIG_HOME", zablokowany.toLocal8Bit());
    EXPECT_FALSE(
        SETREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_TRUE(QUERYREGISTRY(HKCU, QStringLiteral("Software\\Kalmir"), QStringLiteral("A")).isEmpty());
}

} // namespace
} // namespace kl
