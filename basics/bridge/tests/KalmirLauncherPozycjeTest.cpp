/*
 * Tests the launcher's list from files and table rows up to the finished tree. Most cases fill a
 * FirmaZZestawami, run zbierz() and zbudujDrzewo() through zbudowane(), and compare the tree as
 * indented lines; SortOrder instead compares entries built by hand. Diagnostics are state shared
 * by all tests, so the fixture switches them off and clears them before and after each one, and
 * the counts of failed checks start from zero.
 */
#include "basics/bridge/KalmirLauncherPozycje.h"
#include "basics/bridge/KalmirLauncher.h"

#include "FirmaZZestawami.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/widgets/PoleRozgalezione.h"

#include <QRegularExpression>

namespace kl {

// Hands the launcher's entries and its identifier maker to the last test, which checks them
// without showing a window.
struct KalmirLauncherTestAccess {
    static const Value &pozycje(const KalmirLauncher &l) { return l.aPozycje; }
    static QString uid(const KalmirLauncher &l) { return l.utworzUID(); }
};

} // namespace kl

using namespace kl;
using namespace kl::test;
using P = KalmirLauncherPozycje;

namespace {

// The tree as lines, two blanks of indent per level.
QStringList drzewo(const PoleRozgalezione &lista)
{
    QStringList linie;
    // A std::function, because the lambda has to call itself for the children; each level adds one
    // to the depth and so two blanks to the line.
    std::function<void(const PoleRozgalezione::Item &, int)> dodaj = [&](const PoleRozgalezione::Item &item,
                                                                         int poziom) {
        linie << QString(poziom * 2, QLatin1Char(' ')) + item->caption();
        for (const auto &dziecko : item->children())
            dodaj(dziecko, poziom + 1);
    };
    for (const auto &item : lista.items())
        dodaj(item, 0);
    return linie;
}

QStringList zbudowane(int rok = 2024)
{
    PoleRozgalezione lista;
    P::zbudujDrzewo(lista, P::zbierz(rok), rok);
    return drzewo(lista);
}

QStringList teksty(const Value &pozycja)
{
    QStringList t;
    // Numbers are written as whole numbers, so the kind at position 0 can be compared as "1", "2"
    // or "3" along with the texts.
    for (const Value &v : pozycja.items())
        t << (v.isNumber() ? QString::number(v.number().toInt64()) : v.text());
    return t;
}

class KalmirLauncherPozycjeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }
    void TearDown() override
    {
        DIAGNOSTYKA().wlacz(false);
        DIAGNOSTYKA().wyczysc();
    }
};

TEST_F(KalmirLauncherPozycjeTest, EmptyFirmListsOnlyTheStartEntry)
{
    FirmaZZestawami firma;
    // At this point the firm has a 2024 folder but no Kalmir folder in it, and a missing folder
    // must simply give no sets.
    EXPECT_EQ(zbudowane(), QStringList{"Uruchom program Kalmir 2024"});
    // The folder exists and is empty, or is there for another year only.
    firma.zestaw("a.pit", {"A", "Opis", "Jan", "Kowalski", "2025.01.01 10:00:00"}, 2023);
    EXPECT_EQ(zbudowane(), QStringList{"Uruchom program Kalmir 2024"});
    // The three lines are the start entry, the heading for Jan Kowalski and his one set, which
    // gets a heading although no owner row exists.
    EXPECT_EQ(zbudowane(2023).size(), 3);
}

TEST_F(KalmirLauncherPozycjeTest, OwnersAndSetsGroupByPerson)
{
    FirmaZZestawami firma;
    firma.wspolnik("Anna", "Zielińska");
    // The blanks must be trimmed for this row to land in the same group as the sets of "Jan"
    // "Kowalski" below.
    firma.wspolnik(" Jan ", " Kowalski ", "1234563218", "44051401359");
    // Two equal rows on purpose: they give one heading with two offers of a new set, and the pair
    // that the diagnostics report at the end of the test.
    firma.wspolnik("Ewa", "Nowak");
    firma.wspolnik("Ewa", "Nowak");
    firma.wspolnik("Piotr", "Wiśniewski");

    // Three saves of one set: only the newest is shown.
    firma.zestaw("k1.pit", {"A", "Opis A", "Jan", "Kowalski", "2025.03.01 10:00:00"});
    // The newest save is the second of the three files, so neither the first nor the last by file
    // name would give the expected line.
    firma.zestaw("k2.pit", {"A", "Opis A", "Jan", "Kowalski", "2025.04.01 09:00:00"});
    firma.zestaw("k3.pit", {"A", "Opis A", "Jan", "Kowalski", "2025.02.01 10:00:00"});
    firma.zestaw("k4.pit", {"B", "Opis B", "Jan", "Kowalski", "2025.01.15 08:30:00"});
    // Never shown: no identifier.
    firma.zestaw("k5.pit", {"", "Bez identyfikatora", "Jan", "Kowalski", "2025.05.01 10:00:00"});
    // Not an owner: a group of its own even for a single set.
    firma.zestaw("lis.pit", {"L", "Opis L", "Maria", "Lis", "2025.02.02 12:00:00"});
    // The names differ from the owner's in letter case only.
    firma.zestaw("p.pit", {"P", "Opis P", "piotr", "Wiśniewski", "2025.02.03 12:00:00"});
    // Written by the 2023 program: no owner data.
    FirmaZZestawami::Zestaw stary{"Z", "Stary", "Anna", "Zielińska", "2024.03.01 10:00:00"};
    // One below the lowest accepted version, so the file is left out and Anna stays a lone owner
    // without a heading.
    stary.wersja = 24;
    firma.zestaw("z.pit", stary);

    // Files that give no entry and stop nothing.
    firma.plik("notatka.pit", "to nie jest zestaw");
    const QString obciety =
        firma.zestaw("obciety.pit", {"X", "Obcięty", "Jan", "Kowalski", "2025.06.01 10:00:00"});
    // Cutting off the last three bytes leaves the data incomplete, so the serialiser gives no
    // value at all.
    ASSERT_TRUE(QFile::resize(obciety, QFileInfo(obciety).size() - 3));
    // The body passes the mark and version tests with 25, so it is the text in place of a
    // descriptor object that rules this file out.
    firma.plik("inny.pit",
               Serializer::write(Value::array(
                   {Value("deskryptor"), Value::array({Value("Wersja"), Value(25), Value("2024")})})));
    // Here the descriptor is right and the body is a text instead of an array.
    firma.plik("tresc.pit", Serializer::write(Value::array(
                                {Value(std::make_shared<KLZestawFormularzy>()), Value("Wersja")})));
    // Both parts have the right shape, but the first value of the body is not the exact mark
    // "Wersja".
    firma.plik("naglowek.pit", Serializer::write(Value::array(
                                   {Value(std::make_shared<KLZestawFormularzy>()),
                                    Value::array({Value("Wersj"), Value(25), Value("2024"), Value("Q")})})));

    // Persons follow the key, surname first, though the captions show the first name first.
    // Capital "P" sorts before small "p", so the owner Piotr comes ahead of the set saved for
    // "piotr", and the two are not joined.
    const QStringList oczekiwane{
        "Uruchom program Kalmir 2024",
        "Dla Jan Kowalski",
        "  Opis A (2025.04.01 09:00:00)",
        "  Opis B (2025.01.15 08:30:00)",
        "  Dodaj nowe zeznanie",
        "Dla Maria Lis",
        "  Opis L (2025.02.02 12:00:00)",
        "Dla Ewa Nowak",
        "  Dodaj nowe zeznanie",
        "  Dodaj nowe zeznanie",
        "Utwórz nowe zeznanie dla Piotr Wiśniewski",
        "Dla piotr Wiśniewski",
        "  Opis P (2025.02.03 12:00:00)",
        "Utwórz nowe zeznanie dla Anna Zielińska",
    };
    EXPECT_EQ(zbudowane(), oczekiwane);
    // Only with diagnostics on does the duplicated owner get reported.
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 0);
    DIAGNOSTYKA().wlacz(true);
    EXPECT_EQ(zbudowane(), oczekiwane);
    // At least one and not exactly one, because how often the two equal owners meet depends on the
    // sorting algorithm.
    EXPECT_GE(DIAGNOSTYKA().nieudaneSprawdzenia(), 1);
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains("nie powinnismy tutaj trafic"));
}

TEST_F(KalmirLauncherPozycjeTest, EntriesCarryTheRowAndTheFileAsTheyStand)
{
    FirmaZZestawami firma;
    firma.wspolnik("  Łukasz ", " Żółć  ", " 1234563218 ", "44051401359 ");
    // These blanks stay in the entry: "Kowalski " and " Jan" joined by a blank give the key
    // "Kowalski   Jan" with three blanks.
    FirmaZZestawami::Zestaw z{"U1", " Opis ", " Jan", "Kowalski ", "2025.01.02 03:04:05"};
    z.kod = "PIT-36";
    z.informacja = "korekta";
    const QString sciezka = firma.zestaw("zestaw.pit", z);

    const Value pozycje = P::zbierz(2024);
    ASSERT_EQ(pozycje.size(), 3u);
    EXPECT_EQ(teksty(pozycje.items()[0]), QStringList{"1"});
    // Sets go by surname, so " Jan" "Kowalski " comes before "Żółć Łukasz".
    EXPECT_EQ(teksty(pozycje.items()[1]),
              (QStringList{"3", "Kowalski   Jan", " Jan Kowalski ", "PIT-36", " Opis ", "korekta", sciezka,
                           "U1", "2025.01.02 03:04:05", " Jan", "Kowalski "}));
    // The owner's values are trimmed, unlike those of the set, and the full name fills both
    // position 2 and position 3.
    EXPECT_EQ(teksty(pozycje.items()[2]), (QStringList{"2", "Żółć Łukasz", "Łukasz Żółć", "Łukasz Żółć",
                                                       "Łukasz", "Żółć", "1234563218", "44051401359"}));
}

TEST_F(KalmirLauncherPozycjeTest, SetsAreListedWithoutTheOwnerTableAndTheCallersAreaComesBack)
{
    {
        // The inner block ends this firm before the next one is made. Its destructor clears the
        // current firm, which would otherwise take the second firm away.
        FirmaZZestawami firma;
        firma.zestaw("a.pit", {"A", "Opis", "Jan", "Kowalski", "2025.01.01 10:00:00"});
        // A damaged owner table cannot be opened.
        QFile tabela(firma.firm().dbfPath(*TableDictionary::instance().find(u"WSPOLNIK")));
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly | QIODevice::Truncate));
        tabela.write("zniszczona");
        tabela.close();
        // Makes sure the damage really stops the table from opening, as the lines expected next
        // would otherwise prove nothing.
        ASSERT_EQ(OTWORZZBIOR("WSPOLNIK"), -1);
        EXPECT_EQ(zbudowane(), (QStringList{"Uruchom program Kalmir 2024", "Dla Jan Kowalski",
                                            "  Opis (2025.01.01 10:00:00)"}));
    }
    FirmaZZestawami firma;
    firma.wspolnik("Jan", "Kowalski");
    // The test holds the table open itself while zbierz() opens and closes it again; afterwards
    // the area selected must still be this one.
    const int obszar = OTWORZZBIOR("WSPOLNIK");
    ASSERT_GT(obszar, 0);
    // The start entry and the one owner, since this second firm has no set files.
    EXPECT_EQ(P::zbierz(2024).size(), 2u);
    EXPECT_EQ(firma.firm().areas().selected(), obszar);
    ZAMKNIJZBIOR();
    // No firm at all: neither owners nor a folder taken from wherever we run.
    FirmContext::setCurrent(nullptr);
    // Only the start entry is left, although the table and the folder of the fixture's firm still
    // exist.
    EXPECT_EQ(P::zbierz(2024).size(), 1u);
    EXPECT_TRUE(P::katalogZestawow(2024).isEmpty());
}

TEST_F(KalmirLauncherPozycjeTest, SortOrder)
{
    const Value start = Value::array({Value(1)});
    // Fills all eight positions of an owner but sets only the key, so the kind and the key alone
    // decide the comparisons.
    auto wspolnik = [](const char *klucz) {
        return Value::array(
            {Value(2), Value(klucz), Value(""), Value(""), Value(""), Value(""), Value(""), Value("")});
    };
    // The identifier sits at position 7 and the time at 8, as in a real set entry. Short texts
    // such as "t" will do, because both are compared as text.
    auto zestaw = [](const char *klucz, const char *uid, const char *czas) {
        return Value::array({Value(3), Value(klucz), Value(""), Value(""), Value(""), Value(""), Value(""),
                             Value(uid), Value(czas), Value(""), Value("")});
    };
    struct Przypadek {
        const char *co;
        Value x, y;
        bool przed;
    };
    // Kept in a variable so that one and the same array can later stand on both sides of a
    // comparison.
    const Value nowak = wspolnik("Nowak Ewa");
    const std::vector<Przypadek> przypadki{
        {"start first", start, wspolnik("A"), true},
        {"nothing before start", zestaw("A", "1", "t"), start, false},
        {"start is not before itself", start, start, false},
        {"keys in text order", wspolnik("Kowalski Jan"), zestaw("Lis Maria", "1", "t"), true},
        {"letter case counts in keys", wspolnik("Nowak ewa"), wspolnik("Nowak Ewa"), false},
        {"sets before the owner", zestaw("Nowak Ewa", "1", "t"), nowak, true},
        {"owner after the sets", nowak, zestaw("Nowak Ewa", "1", "t"), false},
        {"identifiers ascending", zestaw("K", "A", "2020"), zestaw("K", "B", "2025"), true},
        {"newest first within an identifier", zestaw("K", "A", "2025.02.01"), zestaw("K", "A", "2025.01.31"),
         true},
        {"equal sets", zestaw("K", "A", "t"), zestaw("K", "A", "t"), false},
        {"two owners of one key", wspolnik("Nowak Ewa"), nowak, false},
    };
    DIAGNOSTYKA().wlacz(true);
    for (const Przypadek &p : przypadki) {
        EXPECT_EQ(KalmirLauncher::SortPozycje(p.x, p.y), p.przed) << p.co;
    }
    // Of all the cases only "two owners of one key" reports: the same key and kind, but two
    // separate arrays.
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 1);
    // An entry compared with itself is no duplicate.
    EXPECT_FALSE(KalmirLauncher::SortPozycje(nowak, nowak));
    // Still one, because both sides share one array and are not taken for a duplicate.
    EXPECT_EQ(DIAGNOSTYKA().nieudaneSprawdzenia(), 1);
}

TEST_F(KalmirLauncherPozycjeTest, WithoutWidgetsTheWindowIsNeitherShownNorFilled)
{
    FirmaZZestawami firma;
    firma.wspolnik("Jan", "Kowalski");
    KalmirLauncher domyslny;
    EXPECT_EQ(domyslny.title(), "Kalmir 2024");
    EXPECT_NE(domyslny.status(), 1);
    // The entries are not even collected, although the firm has an owner who could be listed.
    EXPECT_TRUE(KalmirLauncherTestAccess::pozycje(domyslny).isUndefined());
    KalmirLauncher launcher(2023);
    EXPECT_EQ(launcher.title(), "Kalmir 2023");

    // Date, time and five random digits.
    const QString przed = QDateTime::currentDateTime().toString("yyyyMMdd");
    const QString uid = KalmirLauncherTestAccess::uid(launcher);
    // Nineteen digits are 8 for the date, 6 for the time and 5 random ones.
    EXPECT_TRUE(QRegularExpression("^\\d{19}$").match(uid).hasMatch()) << uid.toStdString();
    EXPECT_TRUE(uid.startsWith(przed) || uid.startsWith(QDateTime::currentDateTime().toString("yyyyMMdd")));
}

} // namespace
