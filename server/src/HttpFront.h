#pragma once
#include "GameApi.h"
#include "RequestLog.h"
#include "WebApi.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace vorlo::server {

// The HTTP side: routes, static pages, limits and time-outs, the request log.
class HttpFront {
public:
    struct Settings {
        std::string webRoot; // empty: no pages
        size_t bodyLimit = 1 << 20;
        int readTimeoutSeconds = 5;
        int writeTimeoutSeconds = 5;
        int keepAliveSeconds = 5;
        int threads = 64;
    };

    HttpFront(GameApi& game, WebApi& web, Settings settings, RequestLog& log);
    ~HttpFront();

    // Binds host:port (port 0 picks a free one); false when that fails.
    bool bind(const std::string& host, int port);
    int port() const { return port_; }
    // Serves until stop().
    void run();
    void stop();
    // Waits (at most 5 s) until run() accepts connections.
    bool waitUntilReady() const;

    // The same limits, time-outs and threads on any server (the benchmark's baseline uses them too).
    static void applySettings(httplib::Server& server, const Settings& settings);

private:
    void routes();

    GameApi& game_;
    WebApi& web_;
    Settings settings_;
    RequestLog& log_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
};

} // namespace vorlo::server
