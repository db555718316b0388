/*
 * Listens on a port, gives accepted sockets, up to a maximum, a strand and an HttpConnection of
 * their own, and runs the threads that serve them. bind() comes before run(), which keeps its
 * caller until stop() has been called and the open work is finished. I/O threads move the bytes
 * while handlers run in the separate worker pool, so a slow handler does not hold up the traffic
 * of other connections. The list of connections does not own them; it only lets stop() reach them.
 */
#include "HttpFront.h"

#include "HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <sys/resource.h>
#include <thread>
#include <vector>

namespace vorlo::server {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

// Every connection is a file; the kernel's default soft limit (1024) is far below what a crowd opens.
int openFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1024;
    }
    // Raises the soft limit to the hard one, which needs no privilege, and reads it back because
    // the call may fail.
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Unlimited is a huge number that does not fit an int, hence the cap.
    return limit.rlim_cur > 1 << 30 ? 1 << 30 : static_cast<int>(limit.rlim_cur);
}

} // namespace

// A file limit of 1024 leaves at most 960 connections, whatever the settings ask.
HttpFront::HttpFront(RequestHandler& handler, Settings settings, RequestLog& log, Metrics* metrics)
    : handler_(handler), settings_(std::move(settings)), log_(log), metrics_(metrics), acceptor_(io_),
      acceptPause_(io_), workers_(static_cast<size_t>(settings_.workers)) {
    // Files left for the database, the log and the mail.
    maxConnections_ = std::min(settings_.maxConnections, openFileLimit() - 64);
}

HttpFront::~HttpFront() {
    workers_.join();
}

bool HttpFront::bind(const std::string& host, int port) {
    error_code ec;
    asio::ip::tcp::resolver resolver(io_);
    auto found = resolver.resolve(host, std::to_string(port), asio::ip::tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        return false;
    }
    // Only the first address found is tried.
    asio::ip::tcp::endpoint endpoint = *found.begin();
    acceptor_.open(endpoint.protocol(), ec);
    // SO_REUSEADDR only: a second server on the same port must fail instead of sharing it.
    acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    acceptor_.bind(endpoint, ec);
    if (!ec) {
        acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    }
    if (ec) {
        acceptor_.close();
        return false;
    }
    // Asked of the socket, because port 0 lets the system choose one.
    port_ = acceptor_.local_endpoint().port();
    return true;
}

void HttpFront::accept() {
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](const error_code& ec, asio::ip::tcp::socket socket) {
                               // Returning without a new accept ends the chain, so that io_ can
                               // run out of work.
                               if (ec == asio::error::operation_aborted || !acceptor_.is_open()) {
                                   return;
                               }
                               if (ec) {
                                   // Out of files for the moment (EMFILE): try again shortly instead of
                                   // spinning.
                                   acceptPause_.expires_after(std::chrono::milliseconds(50));
                                   acceptPause_.async_wait([this](const error_code& e) {
                                       if (!e) {
                                           accept();
                                       }
                                   });
                                   return;
                               }
                               if (open_.load() >= maxConnections_) {
                                   error_code ignored;
                                   socket.close(ignored);
                               } else {
                                   // start() posts a handler that holds the connection, which so
                                   // outlives this temporary pointer.
                                   std::make_shared<HttpConnection>(*this, std::move(socket))->start();
                               }
                               accept();
                           });
}

void HttpFront::added(HttpConnection* c, const std::shared_ptr<HttpConnection>& shared) {
    std::lock_guard lock(connectionsMutex_);
    connections_.emplace(c, shared);
}

// Called from the connection's destructor, when the weak pointer can no longer be locked; the raw
// pointer is the key that still finds the entry.
void HttpFront::removed(HttpConnection* c) {
    std::lock_guard lock(connectionsMutex_);
    connections_.erase(c);
}

void HttpFront::run() {
    accept();
    running_ = true;
    std::vector<std::thread> others;
    // The calling thread is one of them: ioThreads = 4 starts three more.
    for (int i = 1; i < settings_.ioThreads; ++i) {
        others.emplace_back([this] { io_.run(); });
    }
    io_.run();
    for (auto& t : others) {
        t.join();
    }
    workers_.join();
    running_ = false;
}

void HttpFront::stop() {
    asio::post(io_, [this] {
        // Set before the list is read, which HttpConnection::start() relies on.
        stopping_ = true;
        error_code ignored;
        acceptor_.close(ignored);
        acceptPause_.cancel();
        // Taken out of the list before they are closed: the last owner of a connection may be this
        // thread, and its destructor takes the list's mutex.
        std::vector<std::shared_ptr<HttpConnection>> open;
        {
            std::lock_guard lock(connectionsMutex_);
            for (auto& [raw, weak] : connections_) {
                if (auto c = weak.lock()) {
                    open.push_back(std::move(c));
                }
            }
        }
        for (auto& c : open) {
            c->closeIfIdle();
        }
    });
}

// Gives up after 5000 sleeps of a millisecond, about five seconds or somewhat longer, and then
// returns false.
bool HttpFront::waitUntilReady() const {
    for (int i = 0; i < 5000 && !running_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return running_;
}

} // namespace vorlo::server
