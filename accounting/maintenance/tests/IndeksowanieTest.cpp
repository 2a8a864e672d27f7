// The maintenance run as a whole: its order of steps by kind of run.

#include "KonserwacjaFirmy.h"
#include "OknoGlowneZModulem.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"

#include <QCoreApplication>
#include <QWidget>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// Gives the run a firm of two years to work on: the 2024 table comes from the opener and has its
// index, the 2023 one is a bare file without any. Tests damage or remove files, change the
// dictionary, then construct an Indeksowanie, whose constructor carries out the whole run, and
// look at the disk afterwards.
class IndeksowanieTest : public KonserwacjaTest {
protected:
    void SetUp() override
    {
        // The base goes first because it empties the dictionary: tables declared before it would
        // be taken for the program's own and removed.
        KonserwacjaTest::SetUp();
        deklaruj(tabela(QStringLiteral("TKONSERW"), true));
        deklaruj(tabela(QStringLiteral("TWSPOLNA"), false));
        TableDefinition tymczasowa = tabela(QStringLiteral("TTYMCZAS"), true);
        // Declared but never created on disk, so a file of this name after a run could only come
        // from the run itself.
        tymczasowa.isTemporaryTable = true;
        deklaruj(tymczasowa);
        // The 2024 table made through the opener, with records and its index.
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("TKONSERW")), 0) << XQLERROR().toStdString();
        WorkArea *a = k.firma().areas().current();
        // Appended out of alphabetical order on purpose: Beta, Alfa, Gamma in the file read as
        // Alfa, Beta, Gamma through the index, so the two ways of reading can be told apart.
        for (const char *n : {"Beta", "Alfa", "Gamma"}) {
            ASSERT_TRUE(RECAPPEND());
            a->put(u"NAZWA", QString::fromLatin1(n));
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
        k.firma().areas().closeAll();
        // Written directly and not through the opener, which would make an index; a 2023 index
        // found later is therefore the run's work.
        utworzPlik(rok(2023, QStringLiteral("tkonserw.dbf")), tabela(QStringLiteral("TKONSERW"), true),
                   {QStringLiteral("Stary")});
        QDir().mkpath(k.korzen() + QStringLiteral("Tabele"));
    }
    QString tabela2024() const { return rok(2024, QStringLiteral("tkonserw.dbf")); }
    QString indeks2024() const { return rok(2024, QStringLiteral("tkonserw.cdx")); }
    // The 2024 table read by its order: the index must be whole.
    QStringList wgIndeksu()
    {
        // The checks here are EXPECT and not ASSERT, since a fatal gtest assertion can only stand
        // in a function returning void. Opening the table also makes a missing index, so a test
        // that cares whether the run built the file must check for it before calling this.
        QStringList wynik;
        EXPECT_GT(OTWORZZBIOR(QStringLiteral("TKONSERW")), 0) << XQLERROR().toStdString();
        WorkArea *a = k.firma().areas().current();
        EXPECT_TRUE(a->setOrder(1));
        for (a->goTop(); !a->eof(); a->skip(1))
            wynik << a->get(u"NAZWA").text().trimmed();
        ZAMKNIJZBIOR();
        k.firma().areas().closeAll();
        return wynik;
    }
};

TEST_F(IndeksowanieTest, AFullRunBringsTheFirmUpToTheDictionaryAndRebuildsEveryIndex)
{
    // Confirms that SetUp left a real index, so the damaged bytes written next replace something
    // the run has to rebuild.
    ASSERT_TRUE(QFile::exists(indeks2024()));
    k.zapisz(indeks2024(), "zepsuty");
    // The stray index files differ in kind, case of the extension and depth, so the removal has to
    // walk subfolders and compare extensions without regard to case.
    k.zapisz(rok(2023, QStringLiteral("stary.ntx")), "x");
    k.zapisz(rok(2023, QStringLiteral("Podkatalog/gleboki.CDX")), "x");
    k.zapisz(k.korzen() + QStringLiteral("luzny.cdx"), "x");
    // Among the document files those holding "zostaje" must survive. Only a name beginning with
    // "TEMP-" inside a year's folder is cleaned up: TEMP1.pdf lacks the dash and TEMP-2.pdf lies a
    // level too high.
    k.zapisz(k.korzen() + QStringLiteral("Dokumenty/2024/dokument.cdx"), "zostaje");
    k.zapisz(k.korzen() + QStringLiteral("Dokumenty/2024/TEMP-1.pdf"), "x");
    k.zapisz(k.korzen() + QStringLiteral("Dokumenty/2024/TEMP1.pdf"), "zostaje");
    k.zapisz(k.korzen() + QStringLiteral("Dokumenty/TEMP-2.pdf"), "zostaje");
    // 2023 has both footer files and 2024 only the .dat one, which covers replacing an existing
    // .txt as well as making a new one.
    k.zapisz(rok(2023, QStringLiteral("StopkaFaktury.dat")), "stopka z dat");
    k.zapisz(rok(2023, QStringLiteral("StopkaFaktury.txt")), "stara stopka");
    k.zapisz(rok(2024, QStringLiteral("StopkaWZ.dat")), "stopka WZ");
    k.zapisz(publiczne().KatalogRdzenia + QStringLiteral("Ustawienia/Mapowanie.ini"), "[Mapa]");
    k.zapisz(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/plik.tmp"), "x");
    // The clean-up takes the files directly in Temp and does not go down into its subfolders.
    k.zapisz(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/Podkatalog/zostaje.tmp"), "x");
    // The program's next version gives the table a column.
    deklaruj(tabela(QStringLiteral("TKONSERW"), true, {QStringLiteral("NAZWA"), QStringLiteral("OPIS")}));
    // Must be on before the run is constructed, as the lines compared at the end are recorded
    // while the constructor works. TearDown switches it off and clears it.
    DIAGNOSTYKA().wlacz(true);

    // The arguments are the years to index, the consent to an archive, the full-rebuild flag and,
    // as a fourth, the quick run. An empty Value leaves the default, which for the years is the
    // newest one.
    Indeksowanie i(Value(), Value(), Value(true));

    EXPECT_TRUE(i.powiodlo()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogi.shown().empty());
    // Two lists of years are kept apart: the structure is updated in all of the firm's years,
    // while indexes are built only for those in aLataIndeksowane().
    EXPECT_EQ(i.aLata(), (QList<int>{2023, 2024}));
    EXPECT_EQ(i.nLata(), 2);
    EXPECT_EQ(i.aLataIndeksowane(), QList<int>{2024});
    EXPECT_TRUE(oSqlManager());
    // Both years' tables have the new column and keep their rows.
    EXPECT_EQ(polaPliku(tabela2024()), 2);
    // The count rises from one field to two, NAZWA and OPIS, although 2023 is not among the years
    // being indexed.
    EXPECT_EQ(polaPliku(rok(2023, QStringLiteral("tkonserw.dbf"))), 2);
    EXPECT_EQ(nazwyWPliku(rok(2023, QStringLiteral("tkonserw.dbf"))), QStringList{QStringLiteral("Stary")});
    // The newest year's index is built anew from the records.
    EXPECT_NE(TestowyKorzen::czytaj(indeks2024()), QByteArray("zepsuty"));
    EXPECT_EQ(wgIndeksu(),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Tabele/twspolna.cdx")));
    // 2023 got its new structure but no index, because only 2024 was to be indexed.
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("tkonserw.cdx"))));
    // A temporary table is passed over even though it is declared as a table of every year.
    EXPECT_FALSE(QFile::exists(rok(2024, QStringLiteral("ttymczas.dbf"))));
    // Index files go everywhere but in the documents.
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("stary.ntx"))));
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("Podkatalog/gleboki.CDX"))));
    EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("luzny.cdx")));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Dokumenty/2024/dokument.cdx")));
    EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("Dokumenty/2024/TEMP-1.pdf")));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Dokumenty/2024/TEMP1.pdf")));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Dokumenty/TEMP-2.pdf")));
    // Footers, mapping, temporary files, the data version.
    EXPECT_EQ(TestowyKorzen::czytaj(rok(2023, QStringLiteral("StopkaFaktury.txt"))),
              QByteArray("stopka z dat"));
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("StopkaFaktury.dat"))));
    EXPECT_EQ(TestowyKorzen::czytaj(rok(2024, QStringLiteral("StopkaWZ.txt"))), QByteArray("stopka WZ"));
    EXPECT_FALSE(QFile::exists(rok(2024, QStringLiteral("StopkaWZ.dat"))));
    EXPECT_EQ(TestowyKorzen::czytaj(k.korzen() + QStringLiteral("Mapowanie.ini")), QByteArray("[Mapa]"));
    EXPECT_FALSE(QFile::exists(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/plik.tmp")));
    EXPECT_TRUE(
        QFile::exists(publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp/Podkatalog/zostaje.tmp")));
    // SetUp gives the program the version 3.1.0, and the file stores each part padded to two
    // digits, hence 03.01.00.
    EXPECT_TRUE(
        TestowyKorzen::czytaj(k.korzen() + QStringLiteral("Wersja.xml")).contains("wersja=\"03.01.00\""));
    // A full run builds its indexes at once, so nothing is left registered for the opener to do
    // later.
    EXPECT_TRUE(XDLLAZYREGISTERED().isEmpty());
    // No archive unless the options ask for one at start.
    EXPECT_TRUE(i.archiwum().isEmpty());
    // The whole list is compared, so a new step or fill-in that shows a text has to be added here
    // in its place.
    EXPECT_EQ(i.opisy(),
              (QStringList{QStringLiteral("Przygotowywanie danych"),
                           QStringLiteral("Sprawdzanie wersji bazy danych"),
                           QStringLiteral("Uaktualnianie struktury bazy danych"),
                           QStringLiteral("Oczyszczanie plików tymczasowych"),
                           QStringLiteral("Tworzenie plików indeksowych"), QStringLiteral("Konwersja danych"),
                           // The fill-ins, each naming itself.
                           QStringLiteral("Uzupełnianie składek na ubezpieczenie społeczne, "
                                          "zdrowotne i fundusze pozaubezpieczeniowe"),
                           QStringLiteral("Uzupełnianie składek środków trwałych"),
                           QStringLiteral("Uzupełnianie stawek za przejazd 1 km"),
                           QStringLiteral("Uzupełnianie skali podatkowej"),
                           QStringLiteral("Uzupełnianie identyfikatorów zapłat")}));
    const QStringList linie = DIAGNOSTYKA().linie();
    // A plus marks the entry to a step and a minus its end. The order matters: old index files go
    // before the structure is changed, and new ones are built only from the updated tables, before
    // the fill-ins run.
    const QStringList oczekiwane{QStringLiteral("+ Indeksowanie:Start()"),
                                 QStringLiteral("Indeksowanie:sprawdzanieWersjiBazyDanych"),
                                 QStringLiteral("+ Indeksowanie:UsuwaniePlikowIndeksowych()"),
                                 QStringLiteral("- Indeksowanie:UsuwaniePlikowIndeksowych()"),
                                 QStringLiteral("+ Indeksowanie:UsuwaniePlikowUaktualnien()"),
                                 QStringLiteral("- Indeksowanie:UsuwaniePlikowUaktualnien()"),
                                 QStringLiteral("+ Indeksowanie():UaktualnienieStrukturyBazyDanych"),
                                 QStringLiteral("- Indeksowanie():UaktualnienieStrukturyBazyDanych"),
                                 QStringLiteral("+ Indeksowanie:TworzeniePlikowIndeksowych()"),
                                 QStringLiteral("- Indeksowanie:TworzeniePlikowIndeksowych()"),
                                 QStringLiteral("* UzupelnianieSkladekZUS"),
                                 QStringLiteral("* UzupelnianieSkladekSrodkowTrwalych"),
                                 QStringLiteral("* UzupelnianieStawekZa1Km"),
                                 QStringLiteral("* UzupelnianieSkaliPodatkowej"),
                                 QStringLiteral("* UzupelnianieUIDZaplat"),
                                 QStringLiteral("* UzupelnianieSQL"),
                                 QStringLiteral("- Indeksowanie:Start()")};
    // Lines from other parts of the program are dropped, so they may come in between. The expected
    // ones must still appear once each and in this order, since a repeated line would make the
    // list longer.
    QStringList wlasne;
    for (const QString &l : linie)
        if (oczekiwane.contains(l))
            wlasne << l;
    EXPECT_EQ(wlasne, oczekiwane);
}

TEST_F(IndeksowanieTest, EachKindOfRunTakesItsOwnSteps)
{
    struct Przypadek {
        const char *nazwa;
        bool szybki;
        bool sieciowa;
        bool zmienia; // version check, removals, structure update
        bool leniwie;
    };
    // zmienia and leniwie are opposites in each row: a run either changes the firm and builds the
    // indexes, or leaves both alone and registers the tables for later. The network version alone
    // is enough for the second, whether the run is quick or not.
    const Przypadek przypadki[] = {
        {"pełny", false, false, true, false},
        {"szybki", true, false, false, true},
        {"sieciowy", false, true, false, true},
        {"sieciowy szybki", true, true, false, true},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each round starts from the one-column declaration and a full run, so that the table, its
        // index and the version file are in a known state whatever the round before did.
        deklaruj(tabela(QStringLiteral("TKONSERW"), true));
        Indeksowanie(Value(2024), Value(false), Value(true));
        ASSERT_TRUE(QFile::exists(indeks2024()));
        // From here each step of the full run gets something to leave a trace on: a missing
        // version file, a missing index, a stray .ntx and a table one column short.
        QFile::remove(k.korzen() + QStringLiteral("Wersja.xml"));
        QFile::remove(k.korzen() + QStringLiteral("Tabele/twspolna.cdx"));
        k.zapisz(rok(2024, QStringLiteral("stary.ntx")), "x");
        deklaruj(tabela(QStringLiteral("TKONSERW"), true, {QStringLiteral("NAZWA"), QStringLiteral("OPIS")}));
        publiczne().wersjaSieciowa = p.sieciowa;

        // The full-rebuild flag counts only in a run that is not quick.
        Indeksowanie i(Value(), Value(), Value(true), Value(p.szybki));
        // The flag is global, and the next round's preparing run must be a full one, so it is put
        // back before anything is checked.
        publiczne().wersjaSieciowa = false;

        EXPECT_EQ(i.lQuick(), p.szybki);
        EXPECT_EQ(QFile::exists(k.korzen() + QStringLiteral("Wersja.xml")), p.zmienia);
        EXPECT_EQ(QFile::exists(rok(2024, QStringLiteral("stary.ntx"))), !p.zmienia);
        EXPECT_EQ(polaPliku(tabela2024()), p.zmienia ? 2 : 1);
        // A table of a year is registered under its path without an extension, a table of the
        // whole firm under its bare name.
        EXPECT_EQ(XDLISREGISTEREDLAZY(k.korzen() + QStringLiteral("2024/TKONSERW")), p.leniwie);
        EXPECT_EQ(XDLISREGISTEREDLAZY(QStringLiteral("TWSPOLNA")), p.leniwie);
        EXPECT_FALSE(XDLISREGISTEREDLAZY(k.korzen() + QStringLiteral("2024/TTYMCZAS")));
        // Only the full run builds the index of a DBF table; the others
        // leave it to the opener.
        EXPECT_EQ(QFile::exists(k.korzen() + QStringLiteral("Tabele/twspolna.cdx")), p.zmienia);
        EXPECT_EQ(i.opisy().contains(QStringLiteral("Konwersja danych")), p.zmienia);
        // Registrations outlive the run; left in place, they would let the next round's checks
        // pass without that run registering anything.
        XDLRESETLAZY();
        // The table gets its new column back to the old for the next case.
        QFile::remove(tabela2024());
        QFile::remove(indeks2024());
        // The file is written without an index; the next round's preparing run builds it, and the
        // ASSERT after that run makes sure of it.
        utworzPlik(tabela2024(), tabela(QStringLiteral("TKONSERW"), true), {QStringLiteral("Alfa")});
    }
}

TEST_F(IndeksowanieTest, TheYearsToIndexAreTheGivenOnesInTheirOrder)
{
    struct Przypadek {
        Value lata;
        QList<int> indeksowane;
    };
    // No value means the newest year alone, a number means that year, and an array is taken as
    // given: 2024 before 2023 stays in that order and is not sorted.
    const Przypadek przypadki[] = {
        {Value(), {2024}},
        {Value(2023), {2023}},
        {Value::array({2024, 2023}), {2024, 2023}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.indeksowane.size());
        Indeksowanie i(p.lata, Value(false), Value(true));
        EXPECT_EQ(i.aLataIndeksowane(), p.indeksowane);
        // A full run first removes the index files of all years, so the 2024 index left by the
        // first round must be gone after the second, which indexes only 2023.
        for (int r : {2023, 2024})
            EXPECT_EQ(QFile::exists(rok(r, QStringLiteral("tkonserw.cdx"))), p.indeksowane.contains(r)) << r;
        // A table of the firm belongs to no year and is indexed whichever years are chosen.
        EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Tabele/twspolna.cdx")));
    }
    // Without the full-rebuild flag only the SQL tables get index files: a
    // firm without a server gets none.
    Indeksowanie bez(Value(2024));
    // The last round of the loop left an index for 2024, so its absence shows that this run
    // removed it and built none. The ordered read that follows works because the opener makes it
    // again.
    EXPECT_FALSE(QFile::exists(indeks2024()));
    EXPECT_EQ(wgIndeksu(),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gamma")}));
}

TEST_F(IndeksowanieTest, TheArchiveAtStartNeedsTheOptionAndTheRunsConsent)
{
    EXPECT_TRUE(Indeksowanie().archiwum().isEmpty());
    // The options object was made in SetUp, before this file existed, so the run must see what is
    // on disk now and not a value kept from earlier.
    k.zapisz(k.sciezka(QStringLiteral("Opcje.ini")), "[Opcje]\nArchiwumNaPoczatku=tak\n");
    // The second argument refuses the archive even though the option is on.
    EXPECT_TRUE(Indeksowanie(Value(), Value(false)).archiwum().isEmpty());
    // A quick run takes none either.
    EXPECT_TRUE(Indeksowanie(Value(), Value(), Value(), Value(true)).archiwum().isEmpty());
    // With no arguments the consent counts as given, and the option alone decides.
    const Indeksowanie z;
    ASSERT_FALSE(z.archiwum().isEmpty());
    EXPECT_TRUE(z.archiwum().startsWith(AutomatyczneArchiwum::katalog()));
    EXPECT_TRUE(QFile::exists(z.archiwum()));
}

TEST_F(IndeksowanieTest, DuringTheLoadingScreenOnlyForcedDescriptionsShow)
{
    oApp()->RozpocznijLadowanie();
    ASSERT_NE(oApp()->oknoLadowania(), nullptr);
    const Indeksowanie przy;
    // The other steps still run; they only keep their descriptions to themselves while the loading
    // screen is up.
    EXPECT_EQ(przy.opisy(),
              (QStringList{QStringLiteral("Przygotowywanie danych"), QStringLiteral("Konwersja danych")}));
    oApp()->ZakonczLadowanie();
    // Lets the events queued by closing the screen be handled before the next run starts.
    QCoreApplication::processEvents();
    const Indeksowanie po;
    EXPECT_TRUE(po.opisy().contains(QStringLiteral("Tworzenie plików indeksowych")));
}

TEST_F(IndeksowanieTest, OnDemandWithoutOpenWindowsItRunsAtOnce)
{
    k.zapisz(indeks2024(), "zepsuty");
    // What comes back is a run already finished. A null pointer means that the user refused, as
    // the next test shows.
    const std::unique_ptr<Indeksowanie> i = Indeksowanie::Indeksuj(Value(2024), Value(true));
    ASSERT_TRUE(i);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_FALSE(i->lQuick());
    EXPECT_TRUE(i->lAutomatycznaArchiwizacja());
    EXPECT_NE(TestowyKorzen::czytaj(indeks2024()), QByteArray("zepsuty"));
}

TEST_F(IndeksowanieTest, OnDemandWithModuleWindowsOpenTheUserIsAskedToCloseThem)
{
    OknoGlowneZModulem zModulem;
    Okno &glowne = zModulem.glowne;
    // One open module window is what brings up the question; without it this would be the case of
    // the test before.
    ASSERT_EQ(glowne.IloscOkien(), 1);
    k.zapisz(indeks2024(), "zepsuty");
    const QString pytanie = QStringLiteral(
        "Należy zamknąć wszystkie okna, aby dokonać indeksowania bazy danych. Czy chcesz to zrobić teraz?");

    dialogi.answer(false);
    // A refusal must come before any work: no run is returned, the window stays and the damaged
    // index is not touched.
    EXPECT_FALSE(Indeksowanie::Indeksuj(Value(2024), Value(true)));
    EXPECT_EQ(glowne.IloscOkien(), 1);
    EXPECT_EQ(TestowyKorzen::czytaj(indeks2024()), QByteArray("zepsuty"));

    dialogi.answer(true);
    EXPECT_TRUE(Indeksowanie::Indeksuj(Value(2024), Value(true)));
    // The closed window may leave the count only once its events are handled, so they are
    // processed before counting.
    QCoreApplication::processEvents();
    EXPECT_EQ(glowne.IloscOkien(), 0);
    EXPECT_NE(TestowyKorzen::czytaj(indeks2024()), QByteArray("zepsuty"));
    // One question for each call, the refused and the accepted one; the refusal is not remembered.
    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{pytanie, pytanie}));
    // GOkno is global and outlives the windows of this test, so it is cleared before they are
    // destroyed.
    publiczne().GOkno = nullptr;
}

TEST_F(IndeksowanieTest, ACallerWithoutAnOpenFirmGetsTheRunOnTheProgramsFirmRoot)
{
    k.zapisz(indeks2024(), "zepsuty");
    deklaruj(tabela(QStringLiteral("TKONSERW"), true, {QStringLiteral("NAZWA"), QStringLiteral("OPIS")}));
    FirmContext::setCurrent(nullptr);
    const Indeksowanie i(Value(), Value(false), Value(true));
    // The run works on a firm of its own and must put back what was current before, here none, and
    // not leave its firm behind.
    EXPECT_EQ(FirmContext::current(), nullptr);
    FirmContext::setCurrent(&k.firma());
    EXPECT_TRUE(i.powiodlo()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(polaPliku(tabela2024()), 2);
    EXPECT_NE(TestowyKorzen::czytaj(indeks2024()), QByteArray("zepsuty"));
}

TEST_F(IndeksowanieTest, ATableThatCannotBeReadIsReportedAndTheOthersGoOn)
{
    deklaruj(tabela(QStringLiteral("TKONSERW2"), true));
    // Plain text under a table's name, so that opening it as a table fails while the file does
    // exist.
    k.zapisz(rok(2024, QStringLiteral("tkonserw2.dbf")), "to nie jest tabela");
    // Removed so that its return proves the run went on to the sound table despite the broken one.
    QFile::remove(indeks2024());
    Indeksowanie i(Value(), Value(false), Value(true));
    EXPECT_FALSE(i.powiodlo());
    EXPECT_TRUE(QFile::exists(indeks2024()));
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    // ASSERT, because the lines below read bledy[0]. Failures are gathered into one message and
    // not shown table by table.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(
        bledy[0].startsWith(QStringLiteral("Nie udało się zaindeksować wszystkich zbiorów bazy danych:\r")));
    EXPECT_TRUE(bledy[0].contains(QStringLiteral("TKONSERW2")));
}

} // namespace
