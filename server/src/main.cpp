/*
 * Runs the server program: main hands "admin" commands to runAdmin, and otherwise parses the
 * options and calls serve. serve blocks the stop signals, opens storage and mailer, builds the
 * APIs and routes on them, binds its listeners and then stays in front.run() until stopped. The
 * parts are locals of serve that refer to one another, so both helper threads are joined before it
 * returns from a run. The exit code is 2 for bad options, 1 for a failed start and 0 after a
 * normal stop.
 */
#include "Admin.h"
#include "ApiRoutes.h"
#include "ClientAddress.h"
#include "GameApi.h"
#include "HttpFront.h"
#include "LeaderboardApi.h"
#include "Metrics.h"
#include "OutboxMailer.h"
#include "ServerOptions.h"
#include "SmtpMailer.h"
#include "StorageFactory.h"
#include "SystemClock.h"
#include "WebApi.h"
#include "engine/InstallDirs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

using namespace vorlo::server;

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// An SMTP setting selects real delivery; without one, mails go to the outbox folder.
std::unique_ptr<Mailer> makeMailer(const ServerOptions& o) {
    if (!o.smtp.empty()) {
        return std::make_unique<SmtpMailer>(o.smtp, env("VORLO_MAIL_FROM", "vorlo-server@localhost"),
                                            env("VORLO_SMTP_PASSWORD", ""));
    }
    // Mode 0700 because the mails in this folder carry service codes. A folder left by an earlier
    // run is fine, hence EEXIST; mkdir creates only the last part of the path, so a missing parent
    // throws.
    if (::mkdir(o.outbox.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot create the outbox folder " + o.outbox);
    }
    return std::make_unique<OutboxMailer>(o.outbox);
}

// An installed server keeps its pages in ../share/vorlo-server/web beside the program and the game
// built for the browser in ../share/vorlo-server/play; elsewhere (a build folder) there are none
// unless --web-root and --play-root name them.
std::string installedFolder(const char* relative) {
    std::string dir = kite::InstallDirs::firstFolder(kite::InstallDirs::programDir(), {relative});
    std::error_code error;
    // With the error_code argument a missing path gives false instead of an exception; the empty
    // result means no pages.
    return std::filesystem::is_directory(dir, error) ? dir : "";
}

int serve(const ServerOptions& o) {
    // SIGTERM and SIGINT are taken by one thread that stops the server; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before anything that may start a thread: new threads inherit this mask, and a
    // thread without it could take SIGTERM by its default action and end the process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of killing
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    SystemClock clock;
    // Storage, clock and mailer are declared before the APIs that refer to them, and so are
    // destroyed after them. A failure to open throws, and main reports it.
    auto storage = openStorage(o.db);
    auto mailer = makeMailer(o);
    GameApi game(*storage, clock);
    WebApi web(*storage, clock, *mailer);
    LeaderboardApi boards(*storage, clock);
    RequestLog log(stdout, o.requestLog);
    Metrics metrics;
    storage->observeCommits([&metrics](double seconds, size_t uploads) { metrics.commit(seconds, uploads); });
    std::vector<ClientAddress::Network> proxies;
    for (const auto& p : o.trustedProxies) {
        proxies.push_back(*ClientAddress::parseNetwork(p));
    }
    ApiRoutes::Options options;
    options.webRoot = o.webRoot.empty() ? installedFolder("../share/vorlo-server/web") : o.webRoot;
    options.playRoot = o.playRoot.empty() ? installedFolder("../share/vorlo-server/play") : o.playRoot;
    options.clients = ClientAddress(proxies);
    options.metrics = &metrics;
    options.leaderboards = &boards;
    options.metricsAt = o.metricsHost.empty() ? ApiRoutes::Options::MetricsAt::Here
                                              : ApiRoutes::Options::MetricsAt::Elsewhere;
    // The routes want the front's connection count, but the front is built from the routes. The
    // lambda therefore reads this pointer when called and reports 0 until it is set below.
    HttpFront* served = nullptr;
    options.openConnections = [&served] { return served ? served->openConnections() : 0; };
    ApiRoutes routes(game, web, *storage, options);
    HttpFront front(routes, HttpFront::Settings{}, log, &metrics);
    served = &front;
    // Bound before any thread is started here, so a failure can simply return.
    if (!front.bind(o.host, o.port)) {
        std::fprintf(stderr, "vorlo-server: cannot listen on %s:%d\n", o.host.c_str(), o.port);
        return 1;
    }
    // The operator's listener: /metrics and /healthz only, on its own threads.
    std::unique_ptr<ApiRoutes> operatorRoutes;
    std::unique_ptr<HttpFront> operatorFront;
    std::thread operatorThread;
    if (!o.metricsHost.empty()) {
        options.metricsAt = ApiRoutes::Options::MetricsAt::Only;
        // It answers no pages.
        options.webRoot.clear();
        options.playRoot.clear();
        // Copies the openConnections lambda along with the options, so the operator's listener
        // reports the connections of the main front, not its own.
        operatorRoutes = std::make_unique<ApiRoutes>(game, web, *storage, options);
        HttpFront::Settings small;
        small.workers = 2;
        small.ioThreads = 1;
        small.maxConnections = 64;
        operatorFront = std::make_unique<HttpFront>(*operatorRoutes, small, log);
        // Also checked before operatorThread and stopper start; returning while a std::thread is
        // still joinable would terminate the program.
        if (!operatorFront->bind(o.metricsHost, o.metricsPort)) {
            std::fprintf(stderr, "vorlo-server: cannot listen on %s:%d\n", o.metricsHost.c_str(),
                         o.metricsPort);
            return 1;
        }
        operatorThread = std::thread([&] { operatorFront->run(); });
    }
    // sigwait needs the signals blocked in this thread, which it inherits from the mask above.
    // operatorFront is captured by reference and is no longer changed once this thread runs. Both
    // fronts are stopped here, which lets both run() calls return.
    std::thread stopper([&front, &operatorFront, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        front.stop();
        if (operatorFront) {
            operatorFront->stop();
        }
    });
    std::printf("vorlo-server listening on %s:%d\n", o.host.c_str(), front.port());
    if (operatorFront) {
        std::printf("vorlo-server metrics on %s:%d\n", o.metricsHost.c_str(), operatorFront->port());
    }
    // Output to a pipe or file is buffered, and run() below blocks, so without this the lines
    // might not show until the server stops.
    std::fflush(stdout);
    front.run();
    // run() also returns when the listening socket fails; wake the stopper so that it can be joined.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // The stopper is joined first because it is what stops operatorFront; waiting for
    // operatorThread before that could block forever.
    stopper.join();
    if (operatorThread.joinable()) {
        operatorThread.join();
    }
    // Both listeners have finished by now, so entries from the last requests are included.
    log.flush();
    std::printf("vorlo-server stopped\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // "admin" counts only as the first argument; the rest goes to runAdmin, whose result becomes
    // the exit code.
    if (!args.empty() && args[0] == "admin") {
        SystemClock clock;
        return runAdmin({args.begin() + 1, args.end()}, clock, stdout, stderr);
    }
    std::string error;
    auto options = ServerOptions::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "vorlo-server: %s\n%s", error.c_str(), ServerOptions::usage());
        return 2;
    }
    // Help that was asked for goes to stdout with code 0, unlike the usage text after an error,
    // which goes to stderr with code 2.
    if (options->help) {
        std::fputs(ServerOptions::usage(), stdout);
        return 0;
    }
    // Start-up failures thrown in serve, such as StorageError or a missing outbox parent, become
    // one line on stderr and exit code 1.
    try {
        return serve(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorlo-server: %s\n", e.what());
        return 1;
    }
}
