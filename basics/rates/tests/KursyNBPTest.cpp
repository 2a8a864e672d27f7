/*
 * Runs the Polish central bank's provider against one local server that plays its three services,
 * told apart by path prefix. The option set through UstawieniaKursow picks the mode: the API is
 * asked for one rate of one day, while the other two addresses serve a dir.txt listing that names
 * the day's table file. The tests check the results and also the exact requests, since the caches
 * in file mode show only there. An answer without the rate gives -1 and lets a search go on to the
 * day before; an undefined value is a failed download and ends it.
 */
#include "basics/rates/KursyNBP.h"
#include "basics/rates/UstawieniaKursow.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/LocalHttpServer.h"

#include "SrodowiskoKursow.h"

#include <QFile>

#include <thread>

using namespace kl;
using namespace kl::test;

namespace {

std::string fixture(const char *nazwa)
{
    QFile f(QStringLiteral(KL_SOURCE_DIR "/basics/rates/tests/fixtures/") + QString::fromLatin1(nazwa));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nazwa;
    return f.readAll().toStdString();
}

// The bank's provider on a clock the test sets.
class NBPNaZegarze : public KursyNBP {
public:
    // The hour matters as much as the day: a cached listing is kept with the hour it was fetched
    // in, here 10.
    QDateTime zegar{QDate(2025, 1, 3), QTime(10, 15)};
    QDateTime teraz() const override { return zegar; }
};

// A local server in the place of the bank's three servers.
class KursyNBPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One server with three prefixes, so a recorded path also tells which of the three
        // addresses was used.
        const QString baza = QString::fromStdString(serwer.baseUrl());
        api = baza + QStringLiteral("/api-srv");
        pliki = baza + QStringLiteral("/static");
        www = baza + QStringLiteral("/www");
        s.adresy({{QStringLiteral("AdresApiNBP"), api},
                  {QStringLiteral("AdresPlikiNBP"), pliki},
                  {QStringLiteral("AdresWwwNBP"), www}});
        // Both currencies are quoted per 100 units, which is why the rate expected for HUF is 100
        // times the one in the API's answer.
        s.firma().dopisz(QStringLiteral("WALUTA"), {{{"WALUTA", Value("HUF")}, {"PRZELICZ", Value(100)}},
                                                    {{"WALUTA", Value("JPY")}, {"PRZELICZ", Value(100)}}});
    }
    // The option is set through a static call and would outlast the test. Left empty, it means the
    // API, which the tests that do not set it rely on.
    void TearDown() override { UstawieniaKursow::ustawAktualizacjaKursyZrodlo(QString()); }

    // Targets in the order they arrived, so that comparing the whole list also shows that nothing
    // else was asked for.
    std::vector<std::string> sciezki() const
    {
        std::vector<std::string> w;
        for (const auto &r : serwer.requests())
            w.push_back(r.target);
        return w;
    }

    LocalHttpServer serwer;
    SrodowiskoKursow s;
    QString api, pliki, www;
    std::shared_ptr<NBPNaZegarze> nbp = std::make_shared<NBPNaZegarze>();
};

} // namespace

TEST(KursyNBPTabelaTest, TableLetterByCode)
{
    // Case does not matter, and an unknown or empty code falls to table A.
    const std::vector<std::pair<const char *, const char *>> przypadki = {
        {"eur", "A"}, {"USD", "A"}, {"XDR", "A"}, {"NIO", "B"}, {"zmw", "B"}, {"XYZ", "A"}, {"", "A"}};
    for (const auto &[kod, litera] : przypadki)
        EXPECT_EQ(KursyNBP::literaTabeli(QString::fromLatin1(kod)), QString::fromLatin1(litera)) << kod;
    EXPECT_EQ(KursyNBP::utworz()->cNazwa, QStringLiteral("średnich NBP"));
}

TEST_F(KursyNBPTest, OptionPicksTheServerAndAnythingElseIsTheApi)
{
    // The option is compared as a whole: the API's address with a slash added is not recognised as
    // such and gets the API only as the fallback. The bank's public addresses stand for the
    // configured ones, so all requests stay on the local server.
    const std::vector<std::pair<QString, QString>> przypadki = {
        {QString(), api},
        {api, api},
        {pliki, pliki},
        {www, www},
        {QStringLiteral("ftp://inny"), api},
        {api + QLatin1Char('/'), api},
        {QStringLiteral("http://www.nbp.pl"), www},
        {QStringLiteral("http://static.nbp.pl"), pliki},
        {QStringLiteral("http://api.nbp.pl"), api}};
    for (const auto &[opcja, baza] : przypadki) {
        UstawieniaKursow::ustawAktualizacjaKursyZrodlo(opcja);
        EXPECT_EQ(nbp->baseUrl(), baza) << opcja.toStdString();
        EXPECT_EQ(nbp->trybApi(), baza == api) << opcja.toStdString();
    }
}

TEST_F(KursyNBPTest, ApiModeStoresTheRateWithItsTable)
{
    serwer.route("GET", "/api-srv/api/exchangerates/rates/a/eur/2025-01-02",
                 {200, {{"Content-Type", "application/json"}}, fixture("nbp/eur-2025-01-02.json")});
    // A 404 means there is no table for that day, not a failure: the search goes on from the 4th
    // to the 3rd and then to the 2nd, where the route above answers.
    serwer.setFallback([](const LocalHttpServer::Request &) {
        return LocalHttpServer::Response{404, {}, "404 NotFound - Not Found - Brak danych"};
    });
    // Sunday and Saturday have no table: the Friday's is taken, and stored.
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("eur"), QDate(2025, 1, 4), nullptr, 30, nbp),
              (KursDnia{D("4.273"), QStringLiteral("001/A/NBP/2025"), QDate(2025, 1, 2)}));
    EXPECT_EQ(sciezki(), (std::vector<std::string>{"/api-srv/api/exchangerates/rates/a/eur/2025-01-04",
                                                   "/api-srv/api/exchangerates/rates/a/eur/2025-01-03",
                                                   "/api-srv/api/exchangerates/rates/a/eur/2025-01-02"}));
    // The row has the day of the table, not the day asked for, and the code as the caller spelled
    // it, though the request uses small letters.
    EXPECT_EQ(s.kursy(),
              (std::vector<SrodowiskoKursow::Wiersz>{
                  {QStringLiteral("eur"), QDate(2025, 1, 2), QStringLiteral("001/A/NBP/2025"), D("4.273")}}));
    // Every rate asked for costs a request: no document cache in this mode.
    Kursy::pobierz(QStringLiteral("EUR"), QDate(2025, 1, 2), nullptr, 30, nbp);
    // Three requests from the search above and one for this call.
    EXPECT_EQ(serwer.requests().size(), 4u);
}

TEST_F(KursyNBPTest, ApiAnswersInJsonAndXml)
{
    // The API quotes one forint at 0.0106; with PRZELICZ of 100 the provider gives 1.06.
    serwer.route(
        "GET", "/api-srv/api/exchangerates/rates/a/huf/2025-01-02",
        {200,
         {},
         R"({"table":"A","code":"HUF","rates":[{"no":"001/A/NBP/2025","effectiveDate":"2025-01-02","mid":0.0106}]})"});
    // NIO belongs to table B, so its request has b in the path. The answer is valid JSON but has
    // no rates at all, unlike the one for USD below, whose list is empty; both give -1.
    serwer.route("GET", "/api-srv/api/exchangerates/rates/b/nio/2025-01-02",
                 {200, {}, R"({"table":"B","code":"NIO"})"});
    // The answer may be XML as well; it is read to the same rate and table number as the JSON file
    // gives.
    serwer.route("GET", "/api-srv/api/exchangerates/rates/a/eur/2025-01-02",
                 {200, {}, fixture("nbp/eur-2025-01-02.xml")});
    serwer.route("GET", "/api-srv/api/exchangerates/rates/a/usd/2025-01-02", {200, {}, R"({"rates":[]})"});
    serwer.route("GET", "/api-srv/api/exchangerates/rates/a/chf/2025-01-02", {500, {}, "awaria"});

    // Any other shape becomes -99, a value no case expects, so a wrong answer fails the comparison
    // instead of being indexed out of range.
    const auto tablica = [](const Value &v) {
        return v.isArray() && v.size() == 2 ? std::make_pair(v.items()[0].number(), v.items()[1].text())
                                            : std::make_pair(Decimal(-99), QString());
    };
    const QDate d(2025, 1, 2);
    EXPECT_EQ(tablica(nbp->Pobierz(QStringLiteral("HUF"), d, nullptr)),
              std::make_pair(D("1.06"), QStringLiteral("001/A/NBP/2025")));
    EXPECT_EQ(tablica(nbp->Pobierz(QStringLiteral("eur"), d, nullptr)),
              std::make_pair(D("4.273"), QStringLiteral("001/A/NBP/2025")));
    EXPECT_EQ(nbp->Pobierz(QStringLiteral("NIO"), d, nullptr), Value(-1));
    EXPECT_EQ(nbp->Pobierz(QStringLiteral("USD"), d, nullptr), Value(-1));
    // Status 500 is a failed download and gives an undefined value, where a 404 would only mean a
    // day without a table.
    EXPECT_TRUE(nbp->Pobierz(QStringLiteral("CHF"), d, nullptr).isUndefined());

    // A failed download stops the search with the dialog.
    ScriptedDialogs dialogi;
    EXPECT_EQ(Kursy::pobierz(QStringLiteral("CHF"), d, nullptr, 30, nbp), (KursDnia{0, {}, d}));
    EXPECT_EQ(dialogi.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie można pobrać kursu walut CHF z dnia 02.01.2025")});
}

TEST_F(KursyNBPTest, FileModeFindsTheDaysFileInTheListing)
{
    UstawieniaKursow::ustawAktualizacjaKursyZrodlo(pliki);
    serwer.route("GET", "/static/dane/kursy/xml/dir.txt", {200, {}, fixture("nbp/dir.txt")});
    serwer.route("GET", "/static/dane/kursy/xml/a001z250102.xml",
                 {200, {{"Content-Type", "text/xml"}}, fixture("nbp/a001z250102.xml")});
    const QDate d(2025, 1, 2);
    const std::vector<std::pair<const char *, const char *>> kursy = {
        {"EUR", "4.273"}, {"usd", "4.1012"}, {"HUF", "1.0353"}, {"CHF", "4.2913"}, {"JPY", "429.13"}};
    for (const auto &[kod, kurs] : kursy) {
        // The first code fetches the listing and the table file; the rest are answered from what
        // is kept, which the list of paths below confirms.
        const Value v = nbp->Pobierz(QString::fromLatin1(kod), d, nullptr);
        ASSERT_TRUE(v.isArray()) << kod;
        EXPECT_EQ(v.items()[0].number(), D(kurs)) << kod;
        EXPECT_EQ(v.items()[1].text(), QStringLiteral("001/A/NBP/2025"));
    }
    // A code the table does not hold.
    EXPECT_EQ(nbp->Pobierz(QStringLiteral("XYZ"), d, nullptr), Value(-1));
    // One listing and one table file for all of them.
    EXPECT_EQ(sciezki(), (std::vector<std::string>{"/static/dane/kursy/xml/dir.txt",
                                                   "/static/dane/kursy/xml/a001z250102.xml"}));
    // The cache has one entry per year and table letter, with the last day listed, as yymmdd, and
    // the hour of the fetch. These two decide later whether the listing must be fetched again.
    const auto katalogi = nbp->aDirs();
    ASSERT_TRUE(katalogi);
    ASSERT_EQ(katalogi->size(), 1u);
    EXPECT_EQ(katalogi->front().rok, 2025);
    EXPECT_EQ(katalogi->front().litera, QStringLiteral("A"));
    EXPECT_EQ(katalogi->front().ostatniDzien, QStringLiteral("250103"));
    EXPECT_EQ(katalogi->front().godzina, QStringLiteral("10"));

    // Table B has a listing entry of its own, and only its lines are taken for it.
    serwer.clearRequests();
    serwer.route("GET", "/static/dane/kursy/xml/b001z250102.xml", {200, {}, "<tabela_kursow/>"});
    // Url gives the text of the file itself, without looking for a rate in it. The listing is
    // downloaded anew although table A's entry is still fresh, because entries are not shared
    // between letters.
    EXPECT_EQ(nbp->Url(QStringLiteral("NIO"), d, Value("B")), Value("<tabela_kursow/>"));
    EXPECT_EQ(sciezki(), (std::vector<std::string>{"/static/dane/kursy/xml/dir.txt",
                                                   "/static/dane/kursy/xml/b001z250102.xml"}));
    EXPECT_EQ(nbp->aDirs()->size(), 2u);

    // Lines of another length, or that are no plain file name, are never taken.
    serwer.clearRequests();
    // A usable line has 11 characters, like a001z250102. The first one here has 12, the second has
    // 11 but contains slashes, and the third belongs to table B, so none serves table A on the
    // 6th.
    serwer.route("GET", "/static/dane/kursy/xml/dir.txt",
                 {200, {}, "a0001z250106\r\na/../250106\r\nb006z250106\r\n"});
    // Moves the clock from 10:15 to 11:15. Within the same hour the cached listing would answer
    // and these lines would never be read.
    nbp->zegar = nbp->zegar.addSecs(3600);
    // An empty text means that the listing has no file for the day.
    EXPECT_EQ(nbp->Url(QStringLiteral("EUR"), QDate(2025, 1, 6), Value("A")), Value(QString()));
    EXPECT_EQ(sciezki(), (std::vector<std::string>{"/static/dane/kursy/xml/dir.txt"}));
    for (const auto &sciezka : sciezki())
        EXPECT_EQ(sciezka.find(".xml"), std::string::npos) << sciezka;
}

TEST_F(KursyNBPTest, ListingIsFetchedAgainOnlyInTheNextHour)
{
    // Must be on before the calls: the checks below read the lines they log.
    DIAGNOSTYKA().wlacz(true);
    UstawieniaKursow::ustawAktualizacjaKursyZrodlo(www);
    serwer.route("GET", "/www/dane/kursy/xml/dir.txt", {200, {}, fixture("nbp/dir.txt")});
    serwer.route("GET", "/www/dane/kursy/xml/a001z250102.xml", {200, {}, "<tabela_kursow/>"});
    // Fills the cache at 10:15 with a listing that ends on 250103.
    EXPECT_EQ(nbp->Url(QStringLiteral("EUR"), QDate(2025, 1, 2), Value("A")), Value("<tabela_kursow/>"));
    serwer.clearRequests();

    // A day past the last line, the same hour: the cached listing answers.
    const QDate poniedzialek(2025, 1, 6);
    // The server already lists the Monday's file, so an empty answer at 10:59 can only come from
    // the cache.
    serwer.route("GET", "/www/dane/kursy/xml/dir.txt", {200, {}, fixture("nbp/dir.txt") + "a003z250106\r\n"});
    serwer.route("GET", "/www/dane/kursy/xml/a003z250106.xml", {200, {}, "<tabela_kursow/>"});
    nbp->zegar = QDateTime(QDate(2025, 1, 3), QTime(10, 59));
    EXPECT_EQ(nbp->Url(QStringLiteral("EUR"), poniedzialek, Value("A")), Value(QString()));
    EXPECT_TRUE(serwer.requests().empty());
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains(QStringLiteral("Nie odnaleziono kursu dla daty 250106")));
    EXPECT_FALSE(DIAGNOSTYKA().linie().contains(QStringLiteral("Odrzuca plik cache")));

    // The next hour: the listing is fetched again and names the file.
    nbp->zegar = QDateTime(QDate(2025, 1, 3), QTime(11, 0));
    EXPECT_EQ(nbp->Url(QStringLiteral("EUR"), poniedzialek, Value("A")), Value("<tabela_kursow/>"));
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains(QStringLiteral("Odrzuca plik cache")));
    EXPECT_EQ(sciezki(), (std::vector<std::string>{"/www/dane/kursy/xml/dir.txt",
                                                   "/www/dane/kursy/xml/a003z250106.xml"}));
    // The fresh listing replaced the old entry instead of adding a second one for the same year
    // and letter.
    EXPECT_EQ(nbp->aDirs()->size(), 1u);
    EXPECT_EQ(nbp->aDirs()->front().ostatniDzien, QStringLiteral("250106"));
    // A day the listing covers never refetches it, whatever the hour.
    serwer.clearRequests();
    // Days later and at another hour, but the 5th is not past the last listed day, 250106, so the
    // listing is taken as complete for it.
    nbp->zegar = QDateTime(QDate(2025, 1, 9), QTime(23, 0));
    nbp->Url(QStringLiteral("EUR"), QDate(2025, 1, 5), Value("A"));
    EXPECT_TRUE(serwer.requests().empty());
}

TEST_F(KursyNBPTest, EarlierYearsHaveTheirOwnListingAndFailuresAreFailures)
{
    UstawieniaKursow::ustawAktualizacjaKursyZrodlo(pliki);
    // The clock stands in 2025, so another year's listing has the year in its name; the current
    // one is plain dir.txt.
    serwer.route("GET", "/static/dane/kursy/xml/dir2023.txt", {200, {}, "a250z231229\n"});
    serwer.route("GET", "/static/dane/kursy/xml/a250z231229.xml",
                 {200,
                  {},
                  "<tabela_kursow><pozycja><kod_waluty>EUR</kod_waluty><kurs_sredni>4,3480</kurs_sredni></"
                  "pozycja></tabela_kursow>"});
    // No table number in the file: the rate alone.
    EXPECT_EQ(nbp->Pobierz(QStringLiteral("EUR"), QDate(2023, 12, 29), nullptr), Value(D("4.348")));
    // A listing or a file that cannot be had is a failed download; an
    // answer that is no listing is a listing without the day.
    LocalHttpServer::Response zerwane;
    zerwane.closeWithoutAnswer = true;
    serwer.route("GET", "/static/dane/kursy/xml/dir2022.txt", zerwane);
    EXPECT_TRUE(nbp->Pobierz(QStringLiteral("EUR"), QDate(2022, 12, 30), nullptr).isUndefined());
    serwer.route("GET", "/static/dane/kursy/xml/dir2021.txt", {404, {}, "Not Found"});
    // The body of the 404 is searched like a listing, and no line fits the day. That gives -1,
    // where the broken connection above gives an undefined value.
    EXPECT_EQ(nbp->Pobierz(QStringLiteral("EUR"), QDate(2021, 12, 30), nullptr), Value(-1));
    serwer.route("GET", "/static/dane/kursy/xml/dir2020.txt", {200, {}, "a250z201230\n"});
    // Here the listing is fine and names the file, but the file itself cannot be fetched: still a
    // failed download.
    serwer.route("GET", "/static/dane/kursy/xml/a250z201230.xml", zerwane);
    EXPECT_TRUE(nbp->Pobierz(QStringLiteral("EUR"), QDate(2020, 12, 30), nullptr).isUndefined());
}

TEST_F(KursyNBPTest, WorkersOfOneProviderShareTheListingCache)
{
    UstawieniaKursow::ustawAktualizacjaKursyZrodlo(pliki);
    LocalHttpServer::Response wolno{200, {}, fixture("nbp/dir.txt")};
    // Keeps the first download open long enough for the other threads to enter Url before the
    // listing is cached.
    wolno.delay = std::chrono::milliseconds(50);
    serwer.route("GET", "/static/dane/kursy/xml/dir.txt", wolno);
    serwer.route("GET", "/static/dane/kursy/xml/a001z250102.xml", {200, {}, "<tabela_kursow/>"});
    // A cancelled download's worker and the next one may both be in Url.
    std::vector<std::thread> watki;
    for (int i = 0; i < 4; ++i)
        watki.emplace_back([this] { nbp->Url(QStringLiteral("EUR"), QDate(2025, 1, 2), Value("A")); });
    // All threads must end before the cache is read below, and before the provider and the server
    // they use go away.
    for (auto &w : watki)
        w.join();
    ASSERT_TRUE(nbp->aDirs());
    // However the threads interleave, one entry must remain. The number of downloads is left open
    // on purpose: only the state of the cache is checked.
    EXPECT_EQ(nbp->aDirs()->size(), 1u);
    EXPECT_EQ(nbp->Url(QStringLiteral("EUR"), QDate(2025, 1, 2), Value("A")), Value("<tabela_kursow/>"));
}
