#pragma once
#include "ClientAddress.h"
#include "GameApi.h"
#include "LeaderboardApi.h"
#include "Metrics.h"
#include "PlayFiles.h"
#include "RequestHandler.h"
#include "StaticFiles.h"
#include "Storage.h"
#include "WebApi.h"

#include <functional>
#include <memory>
#include <string>

namespace vorlo::server {

// The server's routes: the game's requests (the record boards' on LeaderboardApi), the pages' JSON and form,
// the pages themselves, and /healthz and /metrics for the operator.
class ApiRoutes : public RequestHandler {
public:
    struct Options {
        std::string webRoot;  // empty: no pages
        std::string playRoot; // empty: no game in the browser
        ClientAddress clients;
        Metrics* metrics = nullptr;
        // Where /metrics is served: on this listener to loopback peers that came through no proxy
        // (MetricsHere), nowhere here (Elsewhere: a listener of its own has it), or alone (MetricsOnly:
        // that listener, which answers /metrics and /healthz to whoever reaches it).
        enum class MetricsAt { Here, Elsewhere, Only } metricsAt = MetricsAt::Here;
        std::function<int()> openConnections;
        // The players' record boards; not served without.
        LeaderboardApi* leaderboards = nullptr;
    };

    ApiRoutes(GameApi& game, WebApi& web, Storage& storage, Options options);

    HttpResponse handle(const HttpRequest& request) override;

private:
    HttpResponse route(const HttpRequest& request);
    HttpResponse page(const HttpRequest& request);
    HttpResponse game(const HttpRequest& request);
    HttpResponse health();
    bool metricsAllowed(const HttpRequest& request) const;

    GameApi& game_;
    WebApi& web_;
    Storage& storage_;
    Options options_;
    std::unique_ptr<StaticFiles> files_;
    std::unique_ptr<PlayFiles> play_;
};

} // namespace vorlo::server
