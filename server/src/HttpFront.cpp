/*
 * Puts httplib in front of the two API objects. The constructor creates the server, applies the
 * limits and registers the routes; after that the caller binds, runs and finally stops it. API
 * handlers call game_ or web_ on a worker thread and send the resulting ApiReply as JSON through
 * reply(). The pre-routing hook and the logger share a per-thread start time to measure a request,
 * and exceptions or failures without a body become JSON errors here as well.
 */
#include "HttpFront.h"

#include "WireFormat.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace vorlo::server {

namespace {

// Set by the pre-routing hook and read by the logger on the same worker thread, so no lock is
// needed. The zero value means that no start was recorded.
thread_local std::chrono::steady_clock::time_point requestStart{};

void reply(httplib::Response& res, const ApiReply& r) {
    res.status = r.status;
    res.set_content(r.body, "application/json");
}

// Compares text, so each spelling counts: IPv4, IPv6, and the IPv4-mapped form that a dual-stack
// socket reports.
bool loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

// Behind a reverse proxy on the same machine every request comes from loopback; the proxy's
// X-Forwarded-For then names the client (its last entry is the address the proxy saw). From any other
// peer the header is ignored, so a client cannot pick its own address for the rate limits.
std::string clientAddress(const httplib::Request& req) {
    if (loopback(req.remote_addr) && req.has_header("X-Forwarded-For")) {
        std::string forwarded = req.get_header_value("X-Forwarded-For");
        size_t comma = forwarded.rfind(',');
        // With "a, b " the comma is at 1, last becomes " b " and trimming leaves "b". A blank last
        // entry falls through to the peer's own address.
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        size_t first = last.find_first_not_of(' ');
        size_t end = last.find_last_not_of(' ');
        if (first != std::string::npos) {
            return last.substr(first, end - first + 1);
        }
    }
    return req.remote_addr;
}

} // namespace

// settings is moved from here, so the body must read settings_. game, web and log are kept by
// reference and must outlive this object.
HttpFront::HttpFront(GameApi& game, WebApi& web, Settings settings, RequestLog& log)
    : game_(game), web_(web), settings_(std::move(settings)), log_(log),
      server_(std::make_unique<httplib::Server>()) {
    applySettings(*server_, settings_);
    routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the complete
// type to delete it.
HttpFront::~HttpFront() = default;

void HttpFront::applySettings(httplib::Server& server, const Settings& s) {
    server.set_payload_max_length(s.bodyLimit);
    server.set_read_timeout(s.readTimeoutSeconds, 0);
    server.set_write_timeout(s.writeTimeoutSeconds, 0);
    server.set_keep_alive_timeout(s.keepAliveSeconds);
    // The game's client and the pages keep their connection; closing it every few requests would
    // only add handshakes.
    server.set_keep_alive_max_count(10000);
    server.set_tcp_nodelay(true);
    int threads = s.threads;
    // httplib calls this factory later, when it starts listening, and owns the pool it returns.
    // The thread count is therefore captured by value, not through s.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // SO_REUSEADDR only: a second server on the same port must fail instead of sharing it.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

void HttpFront::routes() {
    httplib::Server& s = *server_;
    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        // Unhandled lets the normal routing go on after the clock has started.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        // -1 is logged when the pre-routing hook never ran for this request.
        double millis = -1;
        if (requestStart != std::chrono::steady_clock::time_point{}) {
            millis =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart)
                    .count();
            // Cleared so that the next request on this thread cannot be timed from this one's
            // start.
            requestStart = {};
        }
        log_.write(req.method, req.path, res.status, millis);
    });
    // Rethrowing is the way to get at the message. It goes to stderr only; the client gets a fixed
    // text with status 500.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "request failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "request failed\n");
        }
        reply(res, ApiReply::error(500, "internal error"));
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Answers that already have a body, such as a handler's own error, stay as they are. An
        // empty one keeps its status: a 413 goes out as 413 with the text "bad request".
        if (res.body.empty()) {
            reply(res, ApiReply::error(res.status, res.status == 404 ? "not found" : "bad request"));
        }
    });

    auto whatIsNew = [this](const httplib::Request&, httplib::Response& res) {
        reply(res, game_.whatIsNew());
    };
    s.Get("/api/", whatIsNew);
    s.Get("/api", whatIsNew);
    s.Post("/api/jump",
           [this](const httplib::Request& req, httplib::Response& res) { reply(res, game_.jump(req.body)); });
    s.Post("/api/signup", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, game_.signUp(req.body));
    });
    s.Post("/api/service", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, game_.service(req.body, clientAddress(req)));
    });
    s.Get("/api/standings", [this](const httplib::Request& req, httplib::Response& res) {
        // Passes on the query as it was sent; httplib's own parameters are already decoded.
        reply(res, game_.standings(WireFormat::rawQuery(req.target)));
    });
    s.Get("/api/web/tournaments",
          [this](const httplib::Request&, httplib::Response& res) { reply(res, web_.tournaments()); });
    s.Get("/api/web/tournament", [this](const httplib::Request& req, httplib::Response& res) {
        // A missing parameter arrives as an empty string.
        reply(res, web_.tournament(req.get_param_value("t"), req.get_param_value("u")));
    });
    s.Post("/api/lost-profile", [this](const httplib::Request& req, httplib::Response& res) {
        reply(res, web_.lostProfile(req.body, clientAddress(req)));
    });

    // The API routes above exist either way; without a web root the page routes below are not
    // registered and answer 404.
    if (settings_.webRoot.empty()) {
        return;
    }
    if (!s.set_mount_point("/web/", settings_.webRoot)) {
        throw std::runtime_error("the web root " + settings_.webRoot + " is not a folder");
    }
    s.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/web/"); });
    s.Get("/web", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/web/"); });
    std::string page = settings_.webRoot + "/lost-profile.html";
    s.Get("/lost-profile", [page](const httplib::Request&, httplib::Response& res) {
        // Read from disk on each request, so an edited page shows without a restart. If it can't
        // be opened, the error handler fills in the JSON body for the 404.
        std::ifstream in(page, std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        std::ostringstream text;
        text << in.rdbuf();
        res.set_content(text.str(), "text/html; charset=utf-8");
    });
}

// port() is meaningful only after this returned true: port_ is assigned even when binding fails.
bool HttpFront::bind(const std::string& host, int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
        return port_ > 0;
    }
    port_ = port;
    return server_->bind_to_port(host, port);
}

// Blocks the calling thread, and needs a successful bind() first.
void HttpFront::run() {
    server_->listen_after_bind();
}

void HttpFront::stop() {
    server_->stop();
}

// Polls up to 5000 times, 1 ms apart, so run() has to be on another thread. The final check makes
// a time-out return false.
bool HttpFront::waitUntilReady() const {
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_->is_running();
}

} // namespace vorlo::server
