#pragma once
#include "Metrics.h"
#include "RequestHandler.h"
#include "RequestLog.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vorlo::server {

class HttpConnection;

// The HTTP side: accepts connections, reads each request within its limits on a few event-driven
// threads, hands whole requests to the handler on a pool of workers and writes the answers. A slow or
// idle connection costs a socket and a little memory, never a worker.
class HttpFront {
public:
    struct Settings {
        size_t bodyLimit = 1 << 20;
        // What the game and the pages send (application/x-www-form-urlencoded): a tournament's
        // uploads carry every jump's record, about 1.5 KB each in Base64, 50 jumps at most.
        size_t formBodyLimit = 1 << 20;
        // From a request's first byte to the end of its body.
        std::chrono::milliseconds requestDeadline{10000};
        // Between the requests of a kept connection, and before the first one.
        std::chrono::milliseconds idleTimeout{5000};
        std::chrono::milliseconds writeTimeout{5000};
        int workers = 64;
        int ioThreads = 2;
        // Connections open at once; more are closed as they come (also bounded by the open-file limit).
        int maxConnections = 10000;
    };

    // metrics: where each answer is counted, or none.
    HttpFront(RequestHandler& handler, Settings settings, RequestLog& log, Metrics* metrics = nullptr);
    ~HttpFront();

    // Binds host:port (port 0 picks a free one); false when that fails.
    bool bind(const std::string& host, int port);
    int port() const { return port_; }
    // Serves until stop(): then answers the requests under way and returns.
    void run();
    void stop();
    // Waits (at most 5 s) until run() accepts connections.
    bool waitUntilReady() const;
    // Connections open now.
    int openConnections() const { return open_.load(); }

private:
    friend class HttpConnection;

    void accept();
    void added(HttpConnection* c, const std::shared_ptr<HttpConnection>& shared);
    void removed(HttpConnection* c);

    RequestHandler& handler_;
    Settings settings_;
    RequestLog& log_;
    Metrics* metrics_;
    // Before the io_context: handlers it still holds when it goes end connections, which then leave
    // this list.
    std::mutex connectionsMutex_;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> connections_;
    std::atomic<int> open_{0};
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptPause_;
    boost::asio::thread_pool workers_;
    int port_ = 0;
    int maxConnections_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<bool> stopping_{false};
};

} // namespace vorlo::server
