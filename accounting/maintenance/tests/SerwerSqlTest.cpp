// The run on a firm whose data are on an SQL server: the connection test,
// the structure update through the SQL manager, the NULL fill-in, and a
// whole run on the private PostgreSQL server of the tests.

#include "KonserwacjaFirmy.h"

#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "testsupport/TestSupport.h"

#include <QRandomGenerator>
#include <QTimer>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

const QString kNaglowek = QStringLiteral("Wystąpił problem w trakcie połączenia z bazą danych SQL.");
// The advice depends on where the connection is configured: this one sends the user to the
// program's own settings, the next one to the server's.
const QString kRadaLokalna = QStringLiteral(
    "W celu rozwiązania problemu należy poprawić konfigurację programu, a następnie spróbować ponownie");
const QString kRadaSieciowa = QStringLiteral("W celu rozwiązania problemu należy sprawdzić konfigurację "
                                             "połączenia na serwerze, a następnie spróbować ponownie");
// The reason given when a table cannot be read. It is fixed text, unlike a failed connection,
// where the server's own words are shown.
const QString kBladOdczytu = QStringLiteral("Błąd w trakcie odczytu danych z tabeli. Brak komunikatu błędu.");

class SerwerSqlTest : public KonserwacjaTest {
protected:
    // The recording server is put into the slot that the maintenance steps take their SQL manager
    // from. The fixture keeps a second pointer to the same object, so a test can set its answers
    // beforehand and read the recorded calls afterwards.
    void SetUp() override
    {
        KonserwacjaTest::SetUp();
        serwer = std::make_shared<NagrywajacySerwerSql>();
        serwerSqlKonserwacji() = serwer;
    }
    // Builds the whole expected message, header, reason and advice with an empty line between
    // them, so the tests compare the full text and not fragments.
    static QString komunikat(const QString &powod, const QString &rada)
    {
        return kNaglowek + QStringLiteral("\r\n\r\n") + powod + QStringLiteral("\r\n\r\n") + rada;
    }
    std::shared_ptr<NagrywajacySerwerSql> serwer;
};

TEST_F(SerwerSqlTest, WithoutAnSqlServerTheTestDoesNothing)
{
    // With no server configured the step leaves no trace at all: no description, no call to the
    // manager and no end of the program.
    serwer->skonfigurowany = false;
    KrokiKonserwacji kroki;
    kroki.TestowaniePolaczenia();
    EXPECT_TRUE(kroki.opisy().isEmpty());
    EXPECT_TRUE(serwer->wywolania.isEmpty());
    EXPECT_TRUE(koniec.isEmpty());
    EXPECT_FALSE(kroki.zakonczono());
}

TEST_F(SerwerSqlTest, AFailedConnectionOffersTheConfigurationAndEndsTheProgram)
{
    struct Przypadek {
        bool sieciowa;
        bool okno;
    };
    // `sieciowa` decides the advice and whether the configuration is offered, `okno` whether it
    // opens. The last case is the mixed one: locally the editor is asked for, but as it gives no
    // window, the notice that configuration has ended must not appear.
    for (const Przypadek p : {Przypadek{false, true}, Przypadek{true, false}, Przypadek{false, false}}) {
        SCOPED_TRACE(p.sieciowa);
        // This hides the fixture's member of the same name, so each case counts its own dialogs.
        // `koniec` and the recorded calls are members shared by all the cases and have to be
        // cleared by hand.
        ScriptedDialogs dialogi;
        koniec.clear();
        serwer->wywolania.clear();
        serwer->bladPolaczenia = QStringLiteral("could not connect to server");
        serwer->dajOkno = p.okno;
        publiczne().wersjaSieciowa = p.sieciowa;
        KrokiKonserwacji kroki;
        kroki.otworzOkno(3);
        kroki.TestowaniePolaczenia();
        publiczne().wersjaSieciowa = false;

        EXPECT_EQ(kroki.opisy(), QStringList{QStringLiteral("Sprawdzanie połączenia z bazą danych")});
        // Here the progress window is closed when the connection fails, unlike after a failed
        // table probe, where it stays open.
        EXPECT_TRUE(kroki.okno()->zamkniete());
        EXPECT_EQ(dialogi.texts(DialogKind::Failure),
                  QStringList{komunikat(QStringLiteral("could not connect to server"),
                                        p.sieciowa ? kRadaSieciowa : kRadaLokalna)});
        // The configuration is edited only outside the network version. There the user is told to
        // look at the server instead.
        EXPECT_EQ(serwer->wywolania.contains(QStringLiteral("edytuj")), !p.sieciowa);
        EXPECT_EQ(dialogi.texts(DialogKind::Notice),
                  p.okno ? QStringList{QStringLiteral("Zakończono konfigurację SQL.")} : QStringList{});
        // The end of the program is recorded and not carried out, which is why the test can go on.
        // Exactly one entry with the value 1 is expected.
        EXPECT_EQ(koniec, QList<int>{1});
        EXPECT_TRUE(kroki.zakonczono());
    }
}

TEST_F(SerwerSqlTest, ATableThatCannotBeReadStopsTheProbesWithTheFixedReason)
{
    // On a firm without a server no full SQL text can run: the first probe
    // fails, and the progress window stays up behind the message.
    deklaruj(tabela(QStringLiteral("TSQL1"), true));
    // Two tables are listed but a single message is expected below, so the first failed probe has
    // to stop the others.
    serwer->naSerwerze = {QStringLiteral("TSQL1"), QStringLiteral("TSQL2")};
    KrokiKonserwacji kroki;
    kroki.otworzOkno(3);
    kroki.TestowaniePolaczenia();
    EXPECT_FALSE(kroki.okno()->zamkniete());
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{komunikat(kBladOdczytu, kRadaLokalna)});
    EXPECT_EQ(koniec, QList<int>{1});

    // An empty list of server tables: connected, nothing probed.
    ScriptedDialogs pusty;
    // The first half left a 1 here. Without clearing it the check that the program goes on would
    // fail.
    koniec.clear();
    serwer->naSerwerze.clear();
    KrokiKonserwacji bezTabel;
    bezTabel.TestowaniePolaczenia();
    EXPECT_TRUE(pusty.shown().empty());
    EXPECT_TRUE(koniec.isEmpty());
}

TEST_F(SerwerSqlTest, AFailedTestEndsTheRunBeforeTheIndexFiles)
{
    deklaruj(tabela(QStringLiteral("TJEDNA"), false));
    serwer->bladPolaczenia = QStringLiteral("brak serwera");
    // The whole run happens in the constructor, so its effects can be checked on the next line.
    const Indeksowanie i(Value(), Value(false), Value(true));
    EXPECT_EQ(koniec, QList<int>{1});
    // Neither the description nor the file may appear: the connection is tested before any index
    // work, and its failure has to cut the run off there.
    EXPECT_FALSE(i.opisy().contains(QStringLiteral("Tworzenie plików indeksowych")));
    EXPECT_FALSE(QFile::exists(k.korzen() + QStringLiteral("Tabele/tjedna.cdx")));
}

TEST_F(SerwerSqlTest, TheStructureUpdateMovesNewlyCoveredTablesAndAsksForTheirStructure)
{
    deklarujTrzyRodzaje(true);
    // The manager's full list names a permanent and a temporary table. Only TJEDNA is then added,
    // which shows that temporary tables are passed over even when the manager covers them.
    serwer->wszystkie = {QStringLiteral("TJEDNA"), QStringLiteral("TTYMCZAS")};
    // The script folder has to exist for this half: the second half removes it, together with the
    // server, and expects no calls.
    QDir().mkpath(SerwerSqlKonserwacji::katalogSkryptow());
    KrokiKonserwacji kroki;
    kroki.ustawLata({2023, 2024}, {2024});
    kroki.UaktualnienieStrukturyBazyDanych();
    // The order matters. A newly covered table is added, updated and saved first, then a structure
    // is generated for each permanent table, including TROCZNA, which was not newly added, and the
    // functions come last.
    EXPECT_EQ(
        serwer->wywolania,
        (QStringList{QStringLiteral("aTable+TJEDNA"), QStringLiteral("updateSQL(0,TJEDNA)"),
                     QStringLiteral("save"), QStringLiteral("generateStructure(TJEDNA)"),
                     QStringLiteral("generateStructure(TROCZNA)"), QStringLiteral("CreateFunctions(0)")}));
    // Every permanent table's files are brought to the dictionary: once per
    // year for a year table.
    EXPECT_TRUE(QFile::exists(rok(2023, QStringLiteral("troczna.dbf"))));
    EXPECT_TRUE(QFile::exists(rok(2024, QStringLiteral("troczna.dbf"))));
    EXPECT_TRUE(QFile::exists(k.korzen() + QStringLiteral("Tabele/tjedna.dbf")));
    EXPECT_FALSE(QFile::exists(rok(2024, QStringLiteral("ttymczas.dbf"))));

    // Without the script folder and the server nothing is asked of the
    // manager; with no years only the single tables' files are made.
    QDir(SerwerSqlKonserwacji::katalogSkryptow()).removeRecursively();
    serwer->wywolania.clear();
    serwer->skonfigurowany = false;
    // The year folder made by the first half is removed, so that a year table created again
    // without any years would be noticed.
    QDir(rok(2023)).removeRecursively();
    KrokiKonserwacji bezLat;
    bezLat.UaktualnienieStrukturyBazyDanych();
    EXPECT_TRUE(serwer->wywolania.isEmpty());
    EXPECT_FALSE(QFile::exists(rok(2023, QStringLiteral("troczna.dbf"))));
}

TEST_F(SerwerSqlTest, TheFillInTracesItsStepsAndAFailingNullFillEndsQuietly)
{
    // The trace is the only visible result here, as the test expects no dialog. The list is
    // compared whole, so a missing, repeated or reordered step fails.
    DIAGNOSTYKA().wlacz(true);
    serwer->naSerwerze = {QStringLiteral("TSQL1")};
    KrokiKonserwacji kroki;
    kroki.UzupelnienieDanych();
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(DIAGNOSTYKA().linie(),
              (QStringList{QStringLiteral("* UzupelnianieSkladekZUS"),
                           QStringLiteral("* UzupelnianieSkladekSrodkowTrwalych"),
                           QStringLiteral("* UzupelnianieStawekZa1Km"),
                           QStringLiteral("* UzupelnianieSkaliPodatkowej"),
                           QStringLiteral("* UzupelnianieUIDZaplat"), QStringLiteral("* UzupelnianieSQL")}));
}

// The same firm on the private PostgreSQL server: a whole run.
class SerwerPostgresTest : public KonserwacjaTest {
protected:
    // The base set-up runs first because the root folder comes from it. When the test is skipped,
    // m_firma stays empty, but TearDown still runs and has to allow for that.
    void SetUp() override
    {
        KonserwacjaTest::SetUp();
        const QString polaczenie = kl::test::postgresConnInfo();
        if (polaczenie.isEmpty())
            GTEST_SKIP() << "no PostgreSQL test server";
        FirmContext::Settings s;
        s.root = k.korzen();
        s.year = 2024;
        // A firm of its own: tests running at once share the server.
        s.firmId = int(QRandomGenerator::global()->bounded(1, 1 << 30));
        s.sqlServer = polaczenie;
        m_firma = std::make_unique<FirmContext>(s);
        // The current firm is a plain pointer and m_firma keeps the ownership, so the pointer must
        // be moved elsewhere before m_firma is destroyed.
        FirmContext::setCurrent(m_firma.get());
        QDir().mkpath(rok(2024));
    }
    void TearDown() override
    {
        // The work areas are closed while their firm is still current. Then the root's own firm
        // becomes current again, before the base class cleans up.
        if (m_firma) {
            m_firma->areas().closeAll();
            FirmContext::setCurrent(&k.firma());
        }
        KonserwacjaTest::TearDown();
    }
    std::unique_ptr<FirmContext> m_firma;
};

TEST_F(SerwerPostgresTest, AFullRunGivesTheServerTableItsNewColumnAndRebuildsTheIndexes)
{
    // A fresh name: the server keeps tables between runs.
    const QString nazwa = QStringLiteral("TKS%1").arg(QRandomGenerator::global()->bounded(1, 1 << 30));
    deklaruj(tabela(nazwa, true));
    TableDefinition lokalna = tabela(QStringLiteral("TLOKALNA"), false);
    // Keeps this table in a file although the firm has a server, so one run covers both kinds of
    // storage.
    lokalna.onSql = false;
    deklaruj(lokalna);
    ASSERT_GT(OTWORZZBIOR(nazwa), 0) << XQLERROR().toStdString();
    // Makes sure the table really is on the server. Otherwise the rest could pass on a file
    // without testing SQL.
    ASSERT_TRUE(m_firma->areas().current()->isSql());
    // Beta goes in before Alfa, so the sorted order found after the run comes from the query and
    // not from the order of insertion.
    for (const char *n : {"Beta", "Alfa"}) {
        ASSERT_TRUE(RECAPPEND()) << XQLERROR().toStdString();
        m_firma->areas().current()->put(u"NAZWA", QString::fromLatin1(n));
        RECUNLOCK();
    }
    ZAMKNIJZBIOR();
    m_firma->areas().closeAll();
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("TLOKALNA")), 0) << XQLERROR().toStdString();
    ASSERT_TRUE(RECAPPEND());
    m_firma->areas().current()->put(u"NAZWA", QStringLiteral("Lokalna"));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    m_firma->areas().closeAll();
    const QString cdx = k.korzen() + QStringLiteral("Tabele/tlokalna.cdx");
    // The index is spoiled only after the work areas are closed, so no open table can use or
    // overwrite it. The run has to replace these bytes.
    k.zapisz(cdx, "zepsuty");
    // The same table is declared again with OPIS added, after it was created without it. This
    // difference is what the structure update has to carry to the server.
    deklaruj(tabela(nazwa, true, {QStringLiteral("NAZWA"), QStringLiteral("OPIS")}));

    const Indeksowanie i(Value(), Value(false), Value(true));

    EXPECT_TRUE(i.powiodlo()) << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogi.shown().empty())
        << dialogi.texts(DialogKind::Failure).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(koniec.isEmpty());
    // The connection was tested: the description shows it.
    EXPECT_TRUE(i.opisy().contains(QStringLiteral("Sprawdzanie połączenia z bazą danych")));
    ASSERT_GT(XQL(QStringLiteral("FROM ") + nazwa + QStringLiteral(" ORDER BY NAZWA")), false)
        << XQLERROR().toStdString();
    WorkArea *a = m_firma->areas().current();
    // The new column is there, and the names read below show that the old rows survived its
    // addition.
    EXPECT_GT(a->fieldPos(u"OPIS"), 0);
    QStringList nazwy;
    // The walk gives the first row too.
    while (XQLNEXT())
        nazwy << a->get(u"NAZWA").text().trimmed();
    XQLCLOSE();
    EXPECT_EQ(nazwy, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    // The table kept in a file has its index built again.
    EXPECT_NE(TestowyKorzen::czytaj(cdx), QByteArray("zepsuty"));
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("TLOKALNA")), 0);
    // Selecting the first order shows that the new index can be used, which a mere change of its
    // bytes would not.
    EXPECT_TRUE(m_firma->areas().current()->setOrder(1));
    EXPECT_EQ(m_firma->areas().current()->get(u"NAZWA").text().trimmed(), QStringLiteral("Lokalna"));
    ZAMKNIJZBIOR();

    // A probe that the server refuses: a table it does not hold.
    class ZBrakujaca : public SerwerSqlKonserwacji {
    public:
        QString istniejaca;
        QStringList aTable() override
        {
            // The good table comes first, so one probe passes before the missing one fails. The
            // single message expected below shows that the probing ends there.
            return {istniejaca, QStringLiteral("TNIEMA_NA_SERWERZE"), istniejaca};
        }
    };
    auto zBrakujaca = std::make_shared<ZBrakujaca>();
    zBrakujaca->istniejaca = nazwa;
    serwerSqlKonserwacji() = zBrakujaca;
    KrokiKonserwacji kroki;
    kroki.TestowaniePolaczenia();
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).size(), 1);
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).value(0).contains(kBladOdczytu));
    EXPECT_EQ(koniec, QList<int>{1});
}

TEST_F(SerwerPostgresTest, AServerThatCannotBeReachedGivesItsOwnReason)
{
    FirmContext::Settings s = m_firma->settings();
    // PostgreSQL clients take a host that begins with a slash as a folder of local sockets. This
    // one is never created under the temporary root, so the connection fails without any network.
    s.sqlServer =
        QStringLiteral("host=") + k.sciezka(QStringLiteral("brak")) + QStringLiteral(" user=kl dbname=brak");
    FirmContext niedostepna(s);
    FirmContext::setCurrent(&niedostepna);
    KrokiKonserwacji kroki;
    kroki.TestowaniePolaczenia();
    // The current firm is put back before the first ASSERT, which could leave the test early while
    // the pointer still led to the local object.
    FirmContext::setCurrent(m_firma.get());
    const QStringList bledy = dialogi.texts(DialogKind::Failure);
    // This has to stop the test on a wrong count, as the lines below read the first element.
    ASSERT_EQ(bledy.size(), 1);
    // The server's wording may vary, so only the frame around it is compared, and the fixed
    // reading error must not stand in its place.
    EXPECT_TRUE(bledy[0].startsWith(kNaglowek + QStringLiteral("\r\n\r\n")));
    EXPECT_FALSE(bledy[0].contains(kBladOdczytu));
    EXPECT_TRUE(bledy[0].endsWith(QStringLiteral("\r\n\r\n") + kRadaLokalna));
    EXPECT_EQ(koniec, QList<int>{1});
}

} // namespace
