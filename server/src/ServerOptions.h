#pragma once
#include <optional>
#include <string>
#include <vector>

namespace vorlo::server {

// The command line of the server itself (the admin commands have their own).
struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string db = "sqlite:vorlo.db";
    std::string webRoot;
    std::string playRoot;
    std::string outbox = "outbox";
    std::string smtp;
    // Whose X-Forwarded-For names the client ("10.0.0.0/8"); none: loopback.
    std::vector<std::string> trustedProxies;
    // A listener of its own for /metrics and /healthz; empty: /metrics on the main one, loopback only.
    std::string metricsHost;
    int metricsPort = 0;
    bool requestLog = true;
    bool help = false;

    // Nothing, with a message in error, for a bad command line.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

} // namespace vorlo::server
