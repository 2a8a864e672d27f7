// The steps that work on files: index files, update installers, temporary
// files, index creation, lazy registration and the table files check.

#include "KonserwacjaFirmy.h"

#include "suite/core/waiting/OKNOPOSTEPU.h"

#include <QDateTime>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

class PlikiKonserwacjiTest : public KonserwacjaTest {
protected:
    // Opening with ReadWrite is what lets setFileTime work, since Qt changes the time of an open
    // file. A failed ASSERT leaves only this helper, so the calling test would go on with a file
    // of today's date.
    void postarz(const QString &sciezka, int dni)
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addDays(-dni), QFileDevice::FileModificationTime));
    }
};

TEST_F(PlikiKonserwacjiTest, UpdateInstallersOlderThanAYearGo)
{
    const QString katalog = publiczne().KatalogProgramu + QStringLiteral("/Uaktualnienie/");
    struct Przypadek {
        const char *plik;
        int dni;
        bool zostaje;
    };
    // The limit is strict: at 366 days a file goes, at 365 it stays. STARY2.EXE shows that the
    // extension is matched in either letter case, and stary.zip that age alone is not enough, as
    // it stays at 400 days.
    const Przypadek przypadki[] = {
        {"stary.exe", 366, false}, {"STARY2.EXE", 400, false}, {"rok.exe", 365, true},
        {"nowy.exe", 0, true},     {"stary.zip", 400, true},
    };
    for (const Przypadek &p : przypadki) {
        k.zapisz(katalog + QLatin1String(p.plik), "x");
        // The file has to be aged after it is written, because writing sets the modification time
        // to now.
        postarz(katalog + QLatin1String(p.plik), p.dni);
    }
    KrokiKonserwacji kroki;
    kroki.UsuwaniePlikowUaktualnien();
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(QFile::exists(katalog + QLatin1String(p.plik)), p.zostaje) << p.plik;
}

TEST_F(PlikiKonserwacjiTest, IndexCreationGoesTableByTableAndYearByYear)
{
    deklarujTrzyRodzaje(true);
    // The size of the dictionary serves twice: as the length of the progress window and as the
    // count of finished steps expected at the end of each case.
    const int tabel = int(XDLTABLES().size());
    // Gives the index files that exist, as folder/file in a fixed order, so a whole case can be
    // compared with one list. The two ttymczas paths are looked for although no case expects them:
    // an index made for that table would show up as an extra entry.
    auto indeksy = [this] {
        QStringList wynik;
        for (const QString &p :
             {rok(2023, QStringLiteral("troczna.cdx")), rok(2024, QStringLiteral("troczna.cdx")),
              k.korzen() + QStringLiteral("Tabele/tjedna.cdx"), rok(2023, QStringLiteral("ttymczas.cdx")),
              rok(2024, QStringLiteral("ttymczas.cdx"))})
            if (QFile::exists(p))
                wynik << QFileInfo(p).dir().dirName() + QLatin1Char('/') + QFileInfo(p).fileName();
        return wynik;
    };
    struct Przypadek {
        const char *nazwa;
        QList<int> lata;
        bool tylkoSql;
        bool sieciowa;
        bool szybki;
        QStringList oczekiwane;
    };
    // The run knows 2023 and 2024 in each case, and `lata` holds the years chosen from them. With
    // no year chosen even the single table tjedna gets no index. In the network version the quick
    // run builds the indexes and the other one leaves them alone.
    const Przypadek przypadki[] = {
        {"dwa lata",
         {2023, 2024},
         false,
         false,
         false,
         {QStringLiteral("2023/troczna.cdx"), QStringLiteral("2024/troczna.cdx"),
          QStringLiteral("Tabele/tjedna.cdx")}},
        {"bez lat", {}, false, false, false, {}},
        {"tylko SQL bez serwera", {2024}, true, false, false, {}},
        {"sieć, nie szybko", {2024}, false, true, false, {}},
        {"sieć, szybko",
         {2024},
         false,
         true,
         true,
         {QStringLiteral("2024/troczna.cdx"), QStringLiteral("Tabele/tjedna.cdx")}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        KrokiKonserwacji kroki;
        kroki.ustawLata({2023, 2024}, p.lata);
        kroki.ustawSzybki(p.szybki);
        kroki.otworzOkno(tabel);
        // The network flag is program-wide, so it is set just around the call and taken back
        // before the deletion and the next case.
        publiczne().wersjaSieciowa = p.sieciowa;
        kroki.TworzeniePlikowIndeksowych(p.tylkoSql);
        publiczne().wersjaSieciowa = false;
        EXPECT_EQ(indeksy(), p.oczekiwane);
        // Progress reaches the full count even in the cases that create nothing, so skipped tables
        // have to be counted as well.
        EXPECT_EQ(kroki.okno()->zrobione(), tabel);
        EXPECT_TRUE(kroki.bledy().isEmpty()) << kroki.bledy().join(QLatin1Char('|')).toStdString();
        // This both tests the deletion and clears the disk for the next case. Indexes left by "dwa
        // lata" would otherwise turn up in "bez lat", which expects an empty list.
        kroki.UsuwaniePlikowIndeksowych();
        EXPECT_TRUE(indeksy().isEmpty());
    }
}

TEST_F(PlikiKonserwacjiTest, LazyRegistrationTakesThePermanentTablesOfEveryYear)
{
    deklarujTrzyRodzaje(false);
    KrokiKonserwacji kroki;
    // Only 2024 is chosen, yet both year paths are expected below: registration goes by the known
    // years, the first list, and not by the chosen ones.
    kroki.ustawLata({2023, 2024}, {2024});
    kroki.ZarejestrowanieLeniwychTabel();
    // In the dictionary's order: TJEDNA before TROCZNA.
    EXPECT_EQ(XDLLAZYREGISTERED(),
              (QStringList{QStringLiteral("TJEDNA"), (k.korzen() + QStringLiteral("2023/TROCZNA")).toUpper(),
                           (k.korzen() + QStringLiteral("2024/TROCZNA")).toUpper()}));
    EXPECT_FALSE(XDLISREGISTEREDLAZY(QStringLiteral("TTYMCZAS")));
    // The registrations outlive the object that made them, so without this reset the second run
    // would still show the year tables of the first.
    XDLRESETLAZY();
    KrokiKonserwacji bezLat;
    bezLat.ZarejestrowanieLeniwychTabel();
    EXPECT_EQ(XDLLAZYREGISTERED(), QStringList{QStringLiteral("TJEDNA")});
    EXPECT_TRUE(kroki.opisy().isEmpty());
}

TEST_F(PlikiKonserwacjiTest, TheFilesCheckKeepsOnlyTablesWhereTheDictionaryPlacesThem)
{
    deklarujTrzyRodzaje(true);
    struct Plik {
        QString sciezka;
        bool zostaje;
    };
    const QString tabele = k.korzen() + QStringLiteral("Tabele/");
    // A table file stays if its name, in either letter case, belongs to the folder it lies in:
    // troczna to a year, tjedna to Tabele, ttymczas to neither. Names outside the dictionary, obcy
    // and kopia, go from both places. The .cdx and .txt files stay, and so does 2022/tjedna.dbf,
    // although the same name is removed from 2024.
    const std::vector<Plik> pliki = {
        {rok(2024, QStringLiteral("troczna.dbf")), true}, {rok(2024, QStringLiteral("TROCZNA.DBT")), true},
        {rok(2024, QStringLiteral("tjedna.dbf")), false}, {rok(2024, QStringLiteral("ttymczas.dbf")), false},
        {rok(2024, QStringLiteral("obcy.dbf")), false},   {rok(2024, QStringLiteral("troczna.cdx")), true},
        {rok(2024, QStringLiteral("notatki.txt")), true}, {tabele + QStringLiteral("tjedna.dbf"), true},
        {tabele + QStringLiteral("troczna.dbf"), false},  {tabele + QStringLiteral("ttymczas.dbf"), false},
        {tabele + QStringLiteral("kopia.dbf"), false},    {rok(2022, QStringLiteral("tjedna.dbf")), true},
    };
    for (const Plik &p : pliki)
        k.zapisz(p.sciezka, "x");
    // Tracing has to be on before the step runs, or the entry and exit lines looked for at the end
    // would not be recorded.
    DIAGNOSTYKA().wlacz(true);
    KrokiKonserwacji kroki;
    // 2022 is not among the years the run knows of.
    kroki.ustawLata({2023, 2024}, {2024});
    kroki.SprawdzaniePlikowBazyDanych();
    for (const Plik &p : pliki)
        EXPECT_EQ(QFile::exists(p.sciezka), p.zostaje) << p.sciezka.toStdString();
    EXPECT_EQ(kroki.opisy(), QStringList{QStringLiteral("Sprawdzanie plików bazy danych")});
    const QStringList linie = DIAGNOSTYKA().linie();
    // The plus line marks the entry to the step and the minus line its end, so both together show
    // that it ran through.
    EXPECT_TRUE(linie.contains(QStringLiteral("+ Indeksowanie():SprawdzaniePlikowBazyDanych")));
    EXPECT_TRUE(linie.contains(QStringLiteral("- Indeksowanie():SprawdzaniePlikowBazyDanych")));
}

} // namespace
