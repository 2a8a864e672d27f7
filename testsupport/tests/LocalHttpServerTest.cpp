/*
 * Tests LocalHttpServer over real connections, with libcurl as the client. Apart from the port
 * check, a test sets up its own server, calls fetch, which blocks until the answer or the
 * time-out, and then checks the reply and usually what requests() recorded. The curl result is
 * kept apart from the HTTP status, so a broken connection can be told from an error answer.
 */
#include "testsupport/LocalHttpServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using kl::test::LocalHttpServer;
using namespace std::chrono_literals;

namespace
{

// When no answer arrived, as after a time-out, status stays 0 and code tells why.
struct Reply {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headers;
};

// Serves both body and headers. libcurl may deliver the data in several pieces, so each is
// appended; returning a count other than size * n would abort the transfer.
size_t collect(char *data, size_t size, size_t n, void *out)
{
    static_cast<std::string *>(out)->append(data, size * n);
    return size * n;
}

// One synchronous call, as the service clients make them.
Reply fetch(const std::string &url, const std::string &method = "GET", const std::string *body = nullptr,
            std::vector<std::string> headers = {}, long timeoutMs = 5000)
{
    Reply r;
    CURL *c = curl_easy_init();
    curl_slist *list = nullptr;
    for (const std::string &h : headers)
        list = curl_slist_append(list, h.c_str());
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // This replaces only the method word. Whether a body is sent depends on POSTFIELDS below, so a
    // POST with a null body goes out without one.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (body) {
        // libcurl keeps the pointer and does not copy, so the body must live until
        // curl_easy_perform returns. The explicit size lets it hold zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Keeps libcurl from using signals for time-outs, which matters because one test calls fetch
    // from a second thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
    r.code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    // The transfer reads this list, so it may be freed only after curl_easy_perform.
    curl_slist_free_all(list);
    curl_easy_cleanup(c);
    return r;
}

} // namespace

TEST(LocalHttpServer, ListensOnLoopbackOnAPortOfItsOwn)
{
    LocalHttpServer a, b;
    EXPECT_NE(a.port(), 0);
    // Both servers are listening at this point, so a shared port would mean that they do not bind
    // separately.
    EXPECT_NE(a.port(), b.port());
    EXPECT_EQ(a.baseUrl(), "http://127.0.0.1:" + std::to_string(a.port()));
}

TEST(LocalHttpServer, AnswersRoutesAndRecordsWhatWasSent)
{
    LocalHttpServer server;
    server.route("GET", "/kursy",
                 {200, {{"Content-Type", "application/json"}, {"X-Seria", "7"}}, R"({"kurs":4.31})"});
    server.route("POST", "/wyslij", [](const LocalHttpServer::Request &r) {
        return LocalHttpServer::Response{201, {}, "odebrano " + std::to_string(r.body.size())};
    });

    Reply get =
        fetch(server.url("/kursy?data=2024-01-31&tabela=A"), "GET", nullptr, {"Authorization: Bearer abc"});
    ASSERT_EQ(get.code, CURLE_OK) << curl_easy_strerror(get.code);
    EXPECT_EQ(get.status, 200);
    EXPECT_EQ(get.body, R"({"kurs":4.31})");
    EXPECT_NE(get.headers.find("X-Seria: 7\r\n"), std::string::npos) << get.headers;
    // The body {"kurs":4.31} is 13 bytes long. The route did not set this header, so it has to
    // come from the server.
    EXPECT_NE(get.headers.find("Content-Length: 13\r\n"), std::string::npos) << get.headers;

    // The word zażółć has 6 letters but takes 10 bytes in UTF-8, so a length counted in letters
    // would cut the body short.
    const std::string xml = "<?xml version=\"1.0\"?>\n<Deklaracja>zażółć</Deklaracja>";
    Reply post = fetch(server.url("/wyslij"), "POST", &xml, {"Content-Type: application/xml"});
    ASSERT_EQ(post.code, CURLE_OK) << curl_easy_strerror(post.code);
    EXPECT_EQ(post.status, 201);
    EXPECT_EQ(post.body, "odebrano " + std::to_string(xml.size()));

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/kursy?data=2024-01-31&tabela=A");
    EXPECT_EQ(seen[0].path(), "/kursy");
    EXPECT_EQ(seen[0].query(), "data=2024-01-31&tabela=A");
    // The client sent "Authorization"; the lower-case lookup checks that case is ignored.
    EXPECT_EQ(seen[0].header("authorization"), "Bearer abc");
    EXPECT_EQ(seen[0].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_FALSE(seen[0].header("Content-Type"));
    EXPECT_EQ(seen[0].body, "");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].header("CONTENT-TYPE"), "application/xml");
    EXPECT_EQ(seen[1].body, xml);

    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST(LocalHttpServer, MatchesMethodAndPathOtherwiseFallbackOr404)
{
    LocalHttpServer server;
    server.route("GET", "/a", {200, {}, "pierwsza"});
    server.route("GET", "/a", {200, {}, "druga"});
    server.route("GET", "/q?x=1", {200, {}, "z zapytaniem"});

    EXPECT_EQ(fetch(server.url("/a")).body, "druga");
    EXPECT_EQ(fetch(server.url("/q?x=1")).body, "z zapytaniem");
    // The route path holds a query, so the whole target has to match: x=2 misses although the path
    // is the same.
    EXPECT_EQ(fetch(server.url("/q?x=2")).status, 404);
    EXPECT_EQ(fetch(server.url("/a"), "DELETE").status, 404);
    Reply unknown = fetch(server.url("/nie-ma"));
    EXPECT_EQ(unknown.code, CURLE_OK);
    EXPECT_EQ(unknown.status, 404);

    server.setFallback([](const LocalHttpServer::Request &r) {
        return LocalHttpServer::Response{418, {}, r.target};
    });
    EXPECT_EQ(fetch(server.url("/nie-ma")).status, 418);
    EXPECT_EQ(fetch(server.url("/a")).body, "druga");
    // Five requests before the fallback was set and two after it. Those answered with 404 are
    // recorded as well.
    EXPECT_EQ(server.requests().size(), 7u);
}

TEST(LocalHttpServer, LargeBodyWithExpectContinueArrivesWhole)
{
    // Clients wait for "100 Continue" before sending a large body; without it
    // every such upload would stall for a second or more.
    LocalHttpServer server;
    server.route("PUT", "/plik", {204, {}, {}});
    std::string body(3 * 1024 * 1024, 'x');
    // Marks the filler at every 4093rd byte with a letter that depends on the offset: 'a' at 0,
    // 'l' at 4093 (4093 % 26 = 11). A lost or shifted block then shows up in the final comparison,
    // which a body of equal bytes would hide.
    for (size_t i = 0; i < body.size(); i += 4093)
        body[i] = char('a' + i % 26);
    auto start = std::chrono::steady_clock::now();
    Reply r = fetch(server.url("/plik"), "PUT", &body, {"Expect: 100-continue"});
    auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(r.code, CURLE_OK) << curl_easy_strerror(r.code);
    EXPECT_EQ(r.status, 204);
    // By default libcurl waits 1000 ms for "100 Continue" and then sends the body anyway.
    // Finishing below 900 ms therefore shows that the server did send it.
    EXPECT_LT(took, 900ms);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].body, body);
}

TEST(LocalHttpServer, BrokenServicesAsTheClientSeesThem)
{
    LocalHttpServer server;
    LocalHttpServer::Response dropped;
    dropped.closeWithoutAnswer = true;
    server.route("POST", "/zerwane", dropped);
    LocalHttpServer::Response slow{200, {}, "za późno"};
    slow.delay = 3s;
    server.route("GET", "/wolne", slow);
    server.route("GET", "/szybkie", {200, {}, "od razu"});
    // An exception leaving a handler must reach the client as a 500 with its text in the body, as
    // checked below, and must not end the test program.
    server.setFallback([](const LocalHttpServer::Request &) -> LocalHttpServer::Response {
        throw std::runtime_error("brak danych testowych");
    });

    const std::string body = "dane";
    Reply broken = fetch(server.url("/zerwane"), "POST", &body);
    // libcurl reports this code when the connection closes before a single byte of an answer has
    // come.
    EXPECT_EQ(broken.code, CURLE_GOT_NOTHING) << curl_easy_strerror(broken.code);

    // The client gives up after 300 ms of the 3 s delay, so the server is still holding this
    // answer when the next request arrives with its limit of 1 s.
    Reply late = fetch(server.url("/wolne"), "GET", nullptr, {}, 300);
    EXPECT_EQ(late.code, CURLE_OPERATION_TIMEDOUT) << curl_easy_strerror(late.code);
    // A slow answer still being held back does not hold up the next request.
    Reply quick = fetch(server.url("/szybkie"), "GET", nullptr, {}, 1000);
    EXPECT_EQ(quick.code, CURLE_OK) << curl_easy_strerror(quick.code);
    EXPECT_EQ(quick.body, "od razu");

    Reply failing = fetch(server.url("/cokolwiek"));
    EXPECT_EQ(failing.status, 500);
    EXPECT_NE(failing.body.find("brak danych testowych"), std::string::npos);

    auto seen = server.requests();
    // The dropped, the timed-out and the failing call count too, since a request is recorded
    // whatever becomes of its answer.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].body, "dane");
}

TEST(LocalHttpServer, StopsPromptlyWithACallInFlight)
{
    auto server = std::make_unique<LocalHttpServer>();
    LocalHttpServer::Response never{200, {}, "nigdy"};
    never.delay = 60s;
    server->route("GET", "/czekaj", never);
    Reply r;
    // The URL is built on this thread, in the capture, so the client thread never touches the
    // server object that is destroyed below.
    std::thread client([&r, url = server->url("/czekaj")] { r = fetch(url, "GET", nullptr, {}, 30000); });
    // Wait until the request has been received. Destroying the server earlier could make the
    // client fail to connect, which is a different curl code from the one expected at the end.
    while (server->requests().empty())
        std::this_thread::sleep_for(5ms);

    auto start = std::chrono::steady_clock::now();
    server.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // The client thread writes r, so r may be read only after the join.
    client.join();
    EXPECT_EQ(r.code, CURLE_GOT_NOTHING) << curl_easy_strerror(r.code);
}

TEST(LocalHttpServer, RefusesWhatItCannotRead)
{
    LocalHttpServer server;
    server.route("POST", "/x", {200, {}, "ok"});
    // No body is passed; the header alone has to bring the 501.
    Reply chunked = fetch(server.url("/x"), "POST", nullptr, {"Transfer-Encoding: chunked"});
    EXPECT_EQ(chunked.status, 501);
    // The refused request was never read as a complete one, so it is not recorded, even though a
    // route matches it.
    EXPECT_TRUE(server.requests().empty());
}
