#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kl::test
{

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// An HTTP/1.1 server on 127.0.0.1 standing in for an outside service. It
// answers on its own threads, so a test may block in a synchronous client
// call. Each connection carries one request and is closed after the answer.
// Request bodies must come with Content-Length; chunked ones get 501.
class LocalHttpServer
{
public:
    struct Request {
        std::string method;
        std::string target;  // the path with its query, as sent
        HttpHeaders headers; // in the order sent
        std::string body;

        std::string path() const;  // target without the query
        std::string query() const; // what follows "?", empty when none
        // The first header of that name, compared case-insensitively.
        std::optional<std::string> header(std::string_view name) const;
    };

    struct Response {
        int status = 200;
        HttpHeaders headers; // Content-Length and Connection are the server's own
        std::string body;
        // Wait this long before answering: a slow service, for time-outs.
        std::chrono::milliseconds delay{0};
        // Close the connection with no answer (after the delay): a broken service.
        bool closeWithoutAnswer = false;
    };

    using Handler = std::function<Response(const Request &)>;

    // Listens at once on a port the system chose.
    LocalHttpServer();
    // Answers what is in flight no more: waiting connections are closed.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // A route matches the method and the path without query; a route path
    // holding "?" must match the whole target. A later route for the same
    // method and path replaces the earlier one.
    void route(std::string method, std::string path, Response response);
    void route(std::string method, std::string path, Handler handler);
    // Answers what no route matches; without one that is 404.
    void setFallback(Handler handler);

    uint16_t port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>"
    std::string url(std::string_view target) const;

    // Every request received, complete, in the order received; one that was
    // answered with closeWithoutAnswer is here too.
    std::vector<Request> requests() const;
    void clearRequests();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl::test
