/*
 * Turns the server's arguments into a ServerOptions value, or into nothing and a message for the
 * user. parse goes through them once from left to right, matching the options that stand alone
 * first and taking the next argument as the value of the rest. Listening addresses go through
 * parseListen and proxies through ClientAddress, so a malformed one ends the parse; paths and URLs
 * are stored as given.
 */
#include "ServerOptions.h"

#include "ClientAddress.h"

#include <charconv>

namespace vorlo::server {

namespace {
// "HOST:PORT" or "[V6]:PORT" into host and port; false when malformed.
bool parseListen(const std::string& text, std::string& host, int& port) {
    // The last colon splits host from port, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives "[::1]" and "8080".
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        return false;
    }
    host = text.substr(0, colon);
    if (host.front() == '[') {
        // Also catches a bracketed address without a port: "[::1]" is cut at its last colon, which
        // leaves "[:" as the host.
        if (host.size() < 3 || host.back() != ']') {
            return false;
        }
        host = host.substr(1, host.size() - 2);
    }
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, port);
    // The whole rest must be a number: "80a" stops early and 70000 is out of range. host and port
    // may be overwritten even when this is false, so the caller must drop them.
    return ec == std::errc() && end == last && first != last && port >= 0 && port <= 65535;
}

} // namespace

// A repeated option keeps its last value, except --trusted-proxy, which adds up. args must start
// at the first option, without the program's name.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string& error) {
    ServerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still fails the command line.
            o.help = true;
            continue;
        }
        if (a == "--no-request-log") {
            o.requestLog = false;
            continue;
        }
        // Comes before the name is looked at, so a last argument that is unknown and one that
        // lacks its value get the same message.
        if (i + 1 >= args.size()) {
            error = "unknown option or missing value: " + a;
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--listen") {
            if (!parseListen(v, o.host, o.port)) {
                error = "--listen needs HOST:PORT";
                return std::nullopt;
            }
        } else if (a == "--db") {
            o.db = v;
        } else if (a == "--web-root") {
            o.webRoot = v;
        } else if (a == "--play-root") {
            o.playRoot = v;
        } else if (a == "--outbox") {
            o.outbox = v;
        } else if (a == "--smtp") {
            o.smtp = v;
        } else if (a == "--trusted-proxy") {
            if (!ClientAddress::parseNetwork(v)) {
                error = "--trusted-proxy needs an address or a network like 10.0.0.0/8";
                return std::nullopt;
            }
            o.trustedProxies.push_back(v);
        } else if (a == "--metrics-listen") {
            if (!parseListen(v, o.metricsHost, o.metricsPort)) {
                error = "--metrics-listen needs HOST:PORT";
                return std::nullopt;
            }
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    return o;
}

// The defaults named in this text are copies of the initial values in ServerOptions and must
// change with them.
const char* ServerOptions::usage() {
    return "usage: vorlo-server [--listen HOST:PORT] [--db sqlite:PATH|postgresql://...] [--web-root DIR]\n"
           "                    [--play-root DIR] [--outbox DIR] [--smtp URL] [--trusted-proxy CIDR]... "
           "[--metrics-listen "
           "HOST:PORT]\n"
           "                    [--no-request-log]\n"
           "       vorlo-server admin [--db URL] COMMAND ...   (vorlo-server admin --help lists them)\n"
           "\n"
           "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --db URL            sqlite:PATH (default sqlite:vorlo.db) or postgresql://user@host/db\n"
           "  --web-root DIR      folder of the web pages, served under /web/ and /lost-profile\n"
           "                      (default ../share/vorlo-server/web beside the program, if it is there)\n"
           "  --play-root DIR     folder of the game built for the browser, served under /play/\n"
           "                      (default ../share/vorlo-server/play beside the program, if it is there)\n"
           "  --outbox DIR        without --smtp, each mail is written there as a file (default outbox)\n"
           "  --smtp URL          SMTP relay, e.g. smtp://relay.example:25; password from "
           "VORLO_SMTP_PASSWORD,\n"
           "                      sender from VORLO_MAIL_FROM\n"
           "  --trusted-proxy CIDR  a proxy whose X-Forwarded-For names the client (repeatable; default:\n"
           "                      loopback only)\n"
           "  --metrics-listen HOST:PORT  serve /metrics and /healthz there (default: /metrics on the main\n"
           "                      address, to loopback clients that came through no proxy)\n"
           "  --no-request-log    no line per request on standard output\n"
           "  --help              this text\n"
           "\n"
           "Logs one line per request to standard output; stops cleanly on SIGTERM or SIGINT.\n";
}

} // namespace vorlo::server
