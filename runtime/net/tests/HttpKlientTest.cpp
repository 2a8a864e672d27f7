/*
 * Exercises HttpKlient against routes on a local server, and Sygnal between two threads. The HTTP
 * tests check both levels of the client: get() with its status and error, and send(), which
 * reduces the same outcomes to text or an empty string.
 */
#include "runtime/net/HttpKlient.h"
#include "runtime/net/Sygnal.h"
#include "testsupport/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QTcpServer>

#include <chrono>
#include <thread>

using namespace kl;
using namespace kl::test;
using namespace std::chrono_literals;

namespace {

QString adres(const LocalHttpServer &s, const char *cel)
{
    return QString::fromStdString(s.url(cel));
}

} // namespace

// Covers the three sources of the character set in turn: the Content-Type header, the XML
// declaration and the UTF-8 fallback.
TEST(HttpKlientTest, GetBringsStatusBodyAndCharset)
{
    LocalHttpServer serwer;
    // "zł" in ISO-8859-2 is 7A B3.
    serwer.route("GET", "/tabela", {200, {{"Content-Type", "text/xml; charset=ISO-8859-2"}}, "z\xb3"});
    // Byte B1 is "ą" in ISO-8859-2. The route sets no Content-Type, so the declaration has to
    // decide.
    serwer.route("GET", "/xml", {200, {}, "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xb1</a>"});
    serwer.route("GET", "/utf", {200, {}, "zł"});

    const HttpOdpowiedz odp = HttpKlient(adres(serwer, "/tabela?x=1")).get();
    EXPECT_EQ(odp.status, 200);
    EXPECT_TRUE(odp.blad.isEmpty());
    EXPECT_EQ(odp.tekst(), QStringLiteral("zł"));
    EXPECT_EQ(HttpKlient(adres(serwer, "/xml")).send(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>ą</a>"));
    EXPECT_EQ(HttpKlient(adres(serwer, "/utf")).send(), QStringLiteral("zł"));
    ASSERT_EQ(serwer.requests().size(), 3u);
    EXPECT_EQ(serwer.requests()[0].method, "GET");
    // The route was registered without a query, yet the recorded target keeps it, which shows the
    // client sent the address whole.
    EXPECT_EQ(serwer.requests()[0].target, "/tabela?x=1");
}

TEST(HttpKlientTest, ErrorStatusesAndBrokenServices)
{
    LocalHttpServer serwer;
    serwer.route("GET", "/brak", {404, {}, "404 NotFound - Brak danych"});
    serwer.route("GET", "/awaria", {500, {}, "Internal error"});
    LocalHttpServer::Response zerwane;
    // Closing without an answer leaves no status at all, unlike the 500 above, which get() still
    // reports as connected.
    zerwane.closeWithoutAnswer = true;
    serwer.route("GET", "/zerwane", zerwane);

    // A client error still carries the service's answer; a server error does not.
    const HttpOdpowiedz brak = HttpKlient(adres(serwer, "/brak")).get();
    EXPECT_EQ(brak.status, 404);
    EXPECT_EQ(HttpKlient(adres(serwer, "/brak")).send(), QStringLiteral("404 NotFound - Brak danych"));
    EXPECT_EQ(HttpKlient(adres(serwer, "/awaria")).get().status, 500);
    EXPECT_TRUE(HttpKlient(adres(serwer, "/awaria")).send().isEmpty());

    const HttpOdpowiedz zerw = HttpKlient(adres(serwer, "/zerwane")).get();
    EXPECT_FALSE(zerw.polaczono());
    EXPECT_FALSE(zerw.blad.isEmpty());
    EXPECT_TRUE(HttpKlient(adres(serwer, "/zerwane")).send().isEmpty());
}

TEST(HttpKlientTest, TimeOutSizeLimitRefusedPortAndOtherSchemes)
{
    LocalHttpServer serwer;
    LocalHttpServer::Response wolno{200, {}, "late"};
    // Ten times the client's 200 ms limit, so the client gives up well before the answer is due.
    wolno.delay = 2s;
    serwer.route("GET", "/wolno", wolno);
    serwer.route("GET", "/duzo", {200, {}, std::string(5000, 'x')});

    HttpKlient klient(adres(serwer, "/wolno"));
    klient.ustawLimitCzasu(200ms);
    const HttpOdpowiedz odp = klient.get();
    EXPECT_FALSE(odp.polaczono());
    EXPECT_TRUE(odp.tresc.isEmpty());

    HttpKlient duzy(adres(serwer, "/duzo"));
    duzy.ustawLimitRozmiaru(1000);
    // 5000 bytes against a limit of 1000: zapisz aborts the transfer, and the answer counts as not
    // connected although the server did reply.
    EXPECT_FALSE(duzy.get().polaczono());
    EXPECT_TRUE(duzy.send().isEmpty());

    // A port nobody listens on: take one and let it go.
    quint16 port = 0;
    {
        // listen() without a port number lets the system choose a free one; the socket closes with
        // this block, so the later connection finds no listener.
        QTcpServer t;
        ASSERT_TRUE(t.listen(QHostAddress::LocalHost));
        port = t.serverPort();
    }
    EXPECT_FALSE(HttpKlient(QStringLiteral("http://127.0.0.1:%1/").arg(port)).get().polaczono());
    // Only http and https are ever spoken.
    EXPECT_FALSE(HttpKlient(QStringLiteral("file:///etc/hostname")).get().polaczono());
}

TEST(SygnalTest, WaitEndsWhenSetOrWhenTimeRunsOut)
{
    Sygnal s;
    EXPECT_FALSE(s.ustawiony());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.wait(5));
    // wait(5) means 50 ms; checking for 45 leaves a little room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 45ms);

    std::thread t([&s] {
        std::this_thread::sleep_for(50ms);
        s.signal();
    });
    // The wait allows 5 seconds and the flag is set after about 50 ms, so true comes from the
    // signal even on a slow machine.
    EXPECT_TRUE(s.wait(500));
    // The thread holds s by reference, so it must finish before s is destroyed.
    t.join();
    // It stays set.
    EXPECT_TRUE(s.wait(0));
    EXPECT_TRUE(s.ustawiony());
}
