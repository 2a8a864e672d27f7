/*
 * Serves fixed or computed HTTP answers on a loopback port for tests. The constructor opens the
 * listening socket and starts the accept thread, which gives each connection a thread of its own;
 * that thread reads one request, records it, finds its handler, answers and closes. Routes,
 * fallback and recorded requests are shared under one mutex. The destructor writes one byte to a
 * pipe that each wait polls, joins the accept thread and then the connection threads, and closes
 * the descriptors last.
 */
#include "testsupport/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace kl::test
{

namespace
{

// Tested only while the blank line is still missing, so a head may pass it by up to one read of
// 16384 bytes.
constexpr size_t MaxHeaderBytes = 64 * 1024;
constexpr size_t MaxBodyBytes = 64 * 1024 * 1024;
// A client that connects and goes quiet is let go after this long.
constexpr int IdleTimeoutMs = 10000;
// How long the unread rest of a request is drained after the answer, so that
// closing does not reset the connection before the client read the answer.
constexpr int DrainTimeoutMs = 1000;

bool equalsNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal reads b as far as a goes. The
    // casts keep negative char values away from tolower, which is undefined for them.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

const char *reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

bool sendAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        // MSG_NOSIGNAL: a client that gave up must not kill the test with SIGPIPE.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data.remove_prefix(size_t(n));
    }
    return true;
}

std::string formatResponse(const LocalHttpServer::Response &r, bool head)
{
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + ' ' + reasonPhrase(r.status) + "\r\n";
    for (const auto &[name, value] : r.headers) {
        // These three are decided below: the server sends one answer per connection and counts the
        // body itself, so a handler's own values could contradict what is sent.
        if (equalsNoCase(name, "Content-Length") || equalsNoCase(name, "Connection") ||
            equalsNoCase(name, "Transfer-Encoding"))
            continue;
        out += name + ": " + value + "\r\n";
    }
    // These statuses carry no body, so they must not announce one either.
    bool bodiless = (r.status >= 100 && r.status < 200) || r.status == 204 || r.status == 304;
    if (!bodiless)
        out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    // A HEAD answer announces the length the body would have but leaves the body out.
    if (!bodiless && !head)
        out += r.body;
    return out;
}

LocalHttpServer::Response plain(int status, std::string body = {})
{
    LocalHttpServer::Response r;
    r.status = status;
    r.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
    r.body = body.empty() ? reasonPhrase(status) : std::move(body);
    return r;
}

struct Route {
    std::string method;
    std::string path;
    LocalHttpServer::Handler handler;
};

// The flag is shared by the thread and this entry; it is set as the thread's last step, so joining
// after it hardly waits.
struct Connection {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// Stopped also stands for a poll that failed, so that loops end instead of spinning.
enum class Wait { Ready, Stopped, TimedOut };

} // namespace

struct LocalHttpServer::Impl {
    int listenFd = -1;
    // Written once on stopping; every wait polls it, so all threads wake.
    int wakeRead = -1;
    int wakeWrite = -1;
    uint16_t port = 0;

    // Guards routes, fallback and requests. The descriptors and the port need no lock: they are
    // set before the accept thread starts.
    mutable std::mutex mutex;
    std::vector<Route> routes;
    Handler fallback;
    std::vector<Request> requests;

    std::thread acceptThread;
    std::list<Connection> connections; // touched by the accept thread only, until it has ended

    // Waits until fd is readable (fd -1: only for the stop signal or the time-out).
    Wait wait(int fd, int timeoutMs) const
    {
        pollfd fds[2] = {{wakeRead, POLLIN, 0}, {fd, POLLIN, 0}};
        for (;;) {
            int n = ::poll(fds, fd < 0 ? 1 : 2, timeoutMs);
            if (n < 0 && errno == EINTR)
                continue;
            // The stop signal wins over a readable fd. Its byte is never read, so the pipe stays
            // readable for the other threads.
            if (n < 0 || fds[0].revents)
                return Wait::Stopped;
            return n == 0 ? Wait::TimedOut : Wait::Ready;
        }
    }

    bool stopped() const { return wait(-1, 0) == Wait::Stopped; }

    void acceptLoop()
    {
        while (wait(listenFd, -1) == Wait::Ready) {
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                continue;
            // Finished threads are joined here, whenever a new client arrives, so that a long test
            // does not pile them up; the rest wait for the destructor.
            connections.remove_if([](Connection &c) {
                if (!c.done->load())
                    return false;
                c.thread.join();
                return true;
            });
            auto done = std::make_shared<std::atomic<bool>>(false);
            connections.push_back({std::thread([this, fd, done] {
                                       serve(fd);
                                       ::close(fd);
                                       done->store(true);
                                   }),
                                   done});
        }
    }

    Handler handlerFor(const Request &req) const
    {
        // The handler is returned as a copy, so it runs without the lock and may itself call
        // route() or requests().
        std::lock_guard lock(mutex);
        for (const Route &r : routes) {
            // A route with a query must match the whole target, one without ignores the query: /a
            // takes /a?x=1 and /a?x=2 alike. The first match in order of registration wins, so a
            // route with a query has to be added before the plain one for its path.
            bool whole = r.path.find('?') != std::string::npos;
            if (r.method == req.method && r.path == (whole ? req.target : req.path()))
                return r.handler;
        }
        return fallback;
    }

    // Reads one request; on a malformed one, sets the answer to give instead.
    std::optional<Request> readRequest(int fd, std::optional<Response> &refusal)
    {
        std::string buf;
        char chunk[16384];
        size_t headerEnd;
        while ((headerEnd = buf.find("\r\n\r\n")) == std::string::npos) {
            if (buf.size() > MaxHeaderBytes) {
                refusal = plain(431);
                return std::nullopt;
            }
            // A client that goes quiet or closes gets no answer: the refusal stays empty and serve
            // just lets the connection close.
            if (wait(fd, IdleTimeoutMs) != Wait::Ready)
                return std::nullopt;
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0)
                return std::nullopt;
            buf.append(chunk, size_t(n));
        }

        Request req;
        // The views below point into buf, which must not change until the headers are copied into
        // req.
        std::string_view head(buf.data(), headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string_view requestLine = head.substr(0, lineEnd);
        // The target lies between the first and the last space: in GET /a?x=1 HTTP/1.1 they are at
        // 3 and 10, which gives the six characters /a?x=1. A line with fewer than two spaces is
        // refused.
        size_t sp1 = requestLine.find(' ');
        size_t sp2 = requestLine.rfind(' ');
        if (sp1 == std::string_view::npos || sp2 == sp1 ||
            requestLine.substr(sp2 + 1).substr(0, 5) != "HTTP/") {
            refusal = plain(400);
            return std::nullopt;
        }
        req.method = requestLine.substr(0, sp1);
        req.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);

        std::string_view rest =
            lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            size_t end = rest.find("\r\n");
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
            size_t colon = line.find(':');
            if (colon == std::string_view::npos || colon == 0) {
                refusal = plain(400);
                return std::nullopt;
            }
            req.headers.emplace_back(std::string(line.substr(0, colon)),
                                     std::string(trimmed(line.substr(colon + 1))));
        }

        if (req.header("Transfer-Encoding")) {
            refusal = plain(501, "chunked request bodies are not supported");
            return std::nullopt;
        }
        size_t length = 0;
        if (auto cl = req.header("Content-Length")) {
            // Twelve digits at most keep stoull far from overflow, and the size limit is tested
            // before the rest of the body is read.
            if (cl->empty() || cl->size() > 12 ||
                !std::all_of(cl->begin(), cl->end(), [](char c) { return c >= '0' && c <= '9'; })) {
                refusal = plain(400);
                return std::nullopt;
            }
            length = std::stoull(*cl);
            if (length > MaxBodyBytes) {
                refusal = plain(413);
                return std::nullopt;
            }
        }

        req.body = buf.substr(headerEnd + 4);
        if (req.body.size() < length) {
            // Such a client holds the body back until it is told to go on; when the whole body is
            // here already, the interim answer is skipped.
            auto expect = req.header("Expect");
            if (expect && equalsNoCase(*expect, "100-continue") &&
                !sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n"))
                return std::nullopt;
        }
        while (req.body.size() < length) {
            if (wait(fd, IdleTimeoutMs) != Wait::Ready)
                return std::nullopt;
            ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, length - req.body.size()), 0);
            if (n <= 0)
                return std::nullopt;
            req.body.append(chunk, size_t(n));
        }
        // Pipelined requests are not served: the connection closes after one.
        req.body.resize(length);
        return req;
    }

    void answer(int fd, const Response &r, bool head)
    {
        // A failed send is ignored, as a client may leave early. Closing the writing side marks
        // the end of the answer; input is then discarded until the client closes, stays silent for
        // the drain time or the server stops.
        sendAll(fd, formatResponse(r, head));
        ::shutdown(fd, SHUT_WR);
        char sink[4096];
        while (wait(fd, DrainTimeoutMs) == Wait::Ready && ::recv(fd, sink, sizeof sink, 0) > 0) {
        }
    }

    void serve(int fd)
    {
        std::optional<Response> refusal;
        std::optional<Request> req = readRequest(fd, refusal);
        if (!req) {
            if (refusal)
                answer(fd, *refusal, false);
            return;
        }
        {
            // Recorded before the handler runs, so a request shows up even when its handler throws
            // or withholds the answer; one that could not be read is not recorded.
            std::lock_guard lock(mutex);
            requests.push_back(*req);
        }

        Response r;
        if (Handler h = handlerFor(*req)) {
            // An exception leaving a thread's function would end the whole test program, so it
            // becomes a 500 answer.
            try {
                r = h(*req);
            } catch (const std::exception &e) {
                r = plain(500, std::string("handler failed: ") + e.what());
            } catch (...) {
                r = plain(500, "handler failed");
            }
        } else {
            r = plain(404);
        }

        // Waiting on the pipe rather than sleeping lets the destructor cut a long delay short; the
        // client then sees the connection close without an answer.
        if (r.delay.count() > 0 && wait(-1, int(r.delay.count())) == Wait::Stopped)
            return;
        if (r.closeWithoutAnswer || stopped())
            return;
        answer(fd, r, req->method == "HEAD");
    }
};

std::string LocalHttpServer::Request::path() const
{
    return target.substr(0, target.find('?'));
}

std::string LocalHttpServer::Request::query() const
{
    size_t q = target.find('?');
    return q == std::string::npos ? std::string() : target.substr(q + 1);
}

std::optional<std::string> LocalHttpServer::Request::header(std::string_view name) const
{
    // Of several headers with the same name the first one counts.
    for (const auto &[n, v] : headers)
        if (equalsNoCase(n, name))
            return v;
    return std::nullopt;
}

LocalHttpServer::LocalHttpServer() : d(std::make_unique<Impl>())
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("LocalHttpServer: pipe: " + std::string(std::strerror(errno)));
    d->wakeRead = pipeFds[0];
    d->wakeWrite = pipeFds[1];

    d->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname then tells which.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (d->listenFd < 0 || ::bind(d->listenFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(d->listenFd, 64) != 0 ||
        ::getsockname(d->listenFd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        // Taken before the closes, which may change errno. The destructor does not run for a
        // constructor that throws, so the descriptors are closed here.
        std::string why = std::strerror(errno);
        if (d->listenFd >= 0)
            ::close(d->listenFd);
        ::close(d->wakeRead);
        ::close(d->wakeWrite);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1: " + why);
    }
    d->port = ntohs(addr.sin_port);
    // Started last, when the fields it reads are set; the destructor joins it before Impl goes.
    d->acceptThread = std::thread([impl = d.get()] { impl->acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer()
{
    char stop = 1;
    while (::write(d->wakeWrite, &stop, 1) < 0 && errno == EINTR) {
    }
    // Only after this join may the list be walked, as the accept thread changes it.
    d->acceptThread.join();
    for (Connection &c : d->connections)
        c.thread.join();
    ::close(d->listenFd);
    ::close(d->wakeRead);
    ::close(d->wakeWrite);
}

void LocalHttpServer::route(std::string method, std::string path, Response response)
{
    route(std::move(method), std::move(path), [response](const Request &) { return response; });
}

void LocalHttpServer::route(std::string method, std::string path, Handler handler)
{
    std::lock_guard lock(d->mutex);
    // A second registration replaces the handler but keeps the route's place in the order.
    for (Route &r : d->routes)
        if (r.method == method && r.path == path) {
            r.handler = std::move(handler);
            return;
        }
    d->routes.push_back({std::move(method), std::move(path), std::move(handler)});
}

void LocalHttpServer::setFallback(Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->fallback = std::move(handler);
}

uint16_t LocalHttpServer::port() const
{
    return d->port;
}

std::string LocalHttpServer::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(d->port);
}

std::string LocalHttpServer::url(std::string_view target) const
{
    return baseUrl() + std::string(target);
}

std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    // A copy, so the caller can go through it while connection threads add more.
    std::lock_guard lock(d->mutex);
    return d->requests;
}

void LocalHttpServer::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

} // namespace kl::test
