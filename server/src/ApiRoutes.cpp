/*
 * Turns a parsed HTTP request into a response by matching its method and path, then handing the
 * work to the game, web, leaderboard or file objects. The entry point wraps the route table, turns
 * a full storage into an answer and counts uploads for the metrics. Optional parts are held as
 * pointers, and a route whose pointer is null falls through to the 404 at the end of the table.
 */
#include "ApiRoutes.h"

#include "StorageError.h"
#include "WireFormat.h"

#include <cstdio>

namespace vorlo::server {

namespace {

HttpResponse json(const ApiReply& r) {
    return {r.status, "application/json", r.body, {}};
}

HttpResponse notFound() {
    return json(ApiReply::error(404, "not found"));
}

HttpResponse redirect(const std::string& to) {
    return {302, "", "", {{"Location", to}}};
}

// A parameter that is missing and one that is empty both come back as an empty string, so the
// callee has to check for it.
std::string queryValue(const HttpRequest& req, const char* name) {
    return WireFormat::formField(WireFormat::rawQuery(req.target), name).value_or("");
}

// The metrics label for an upload, chosen from its status alone: 409 counts as "not_open" whether
// the tournament was closed or the jump was already counted. A status without a case counts as
// "failed".
const char* uploadOutcome(int status) {
    switch (status) {
    case 200:
        return "stored";
    case 400:
        return "malformed";
    case 403:
        return "unknown_player";
    case 404:
        return "unknown_tournament";
    case 409:
        return "not_open";
    case 422:
        return "implausible";
    case 503:
        return "storage_full";
    default:
        return "failed";
    }
}

} // namespace

ApiRoutes::ApiRoutes(GameApi& game, WebApi& web, Storage& storage, Options options)
    : game_(game), web_(web), storage_(storage), options_(std::move(options)) {
    // An empty root leaves the pointer null, which is what route() tests before it serves pages or
    // the game.
    if (!options_.webRoot.empty()) {
        files_ = std::make_unique<StaticFiles>(options_.webRoot);
    }
    if (!options_.playRoot.empty()) {
        play_ = std::make_unique<PlayFiles>(options_.playRoot);
    }
}

HttpResponse ApiRoutes::handle(const HttpRequest& req) {
    HttpResponse response;
    try {
        // A connection the database dropped under a request is retried where it was lost (the
        // storage's calls, the group commit), so what comes here is an answer or a failure.
        response = route(req);
    } catch (const StorageError& e) {
        // Only a full storage becomes an answer here. Other kinds go on to the caller, and since
        // the throw skips the count further down, the failed upload is counted first.
        if (e.kind() != StorageError::Kind::Full) {
            if (req.path == "/api/jump" && options_.metrics) {
                options_.metrics->upload("failed");
            }
            throw;
        }
        std::fprintf(stderr, "request failed: %s\n", e.what());
        response = json(ApiReply::error(503, "the server's storage is full, try again later"));
        response.headers.emplace_back("Retry-After", "60");
    }
    // Runs after the catch, so an upload refused for lack of space arrives here as 503 and is
    // counted as "storage_full".
    if (req.path == "/api/jump" && req.method == "POST" && options_.metrics) {
        options_.metrics->upload(uploadOutcome(response.status));
    }
    return response;
}

// With Only or Elsewhere the setting decides alone; with Here the peer must be loopback and
// neither forwarding header may be present.
bool ApiRoutes::metricsAllowed(const HttpRequest& req) const {
    switch (options_.metricsAt) {
    case Options::MetricsAt::Only:
        return true;
    case Options::MetricsAt::Elsewhere:
        return false;
    case Options::MetricsAt::Here:
        break;
    }
    // A request a proxy on this machine passed on comes from loopback too, but from outside.
    return (req.peer == "127.0.0.1" || req.peer == "::1") && req.header("X-Forwarded-For").empty() &&
           req.header("Forwarded").empty();
}

HttpResponse ApiRoutes::health() {
    try {
        storage_.ping();
        return {200, "application/json", "{\"ok\":true}", {}};
    } catch (const StorageError& e) {
        std::fprintf(stderr, "health check: %s\n", e.what());
        return json(ApiReply::error(503, "the database does not answer"));
    }
}

// The first match wins, so the order matters: health and metrics come before the cut-off for a
// metrics-only listener, and the page catch-all comes last. HEAD takes the same routes as GET.
HttpResponse ApiRoutes::route(const HttpRequest& req) {
    const bool get = req.method == "GET" || req.method == "HEAD";
    const bool post = req.method == "POST";
    const std::string& p = req.path;
    if (get && p == "/healthz") {
        return health();
    }
    // A caller who is not allowed falls through and ends at the ordinary 404, as for an unknown
    // path.
    if (get && p == "/metrics" && metricsAllowed(req) && options_.metrics) {
        return {200,
                "text/plain; version=0.0.4; charset=utf-8",
                options_.metrics->text(options_.openConnections ? options_.openConnections() : 0),
                {}};
    }
    if (options_.metricsAt == Options::MetricsAt::Only) {
        return notFound();
    }
    if (get && (p == "/api/" || p == "/api")) {
        return json(game_.whatIsNew());
    }
    if (post && p == "/api/jump") {
        return json(game_.jump(req.body));
    }
    if (post && p == "/api/signup") {
        return json(game_.signUp(req.body));
    }
    if (post && p == "/api/service") {
        return json(game_.service(req.body, ClientAddress::rateKey(options_.clients.of(req))));
    }
    if (get && p == "/api/standings") {
        return json(game_.standings(WireFormat::rawQuery(req.target)));
    }
    if (post && p == "/api/records" && options_.leaderboards) {
        return json(options_.leaderboards->records(req.body));
    }
    if (post && p == "/api/leaderboard" && options_.leaderboards) {
        return json(options_.leaderboards->leaderboard(req.body));
    }
    if (get && p == "/api/web/tournaments") {
        return json(web_.tournaments());
    }
    if (get && p == "/api/web/tournament") {
        return json(web_.tournament(queryValue(req, "t"), queryValue(req, "u")));
    }
    if (get && p == "/api/web/replay") {
        auto d = web_.replay(queryValue(req, "t"), queryValue(req, "u"));
        // On failure the reply body is a JSON error; on 200 it holds the replay's raw bytes, which
        // must not go out as JSON.
        if (d.reply.status != 200) {
            return json(d.reply);
        }
        return {200,
                "application/octet-stream",
                std::move(d.reply.body),
                {{"Content-Disposition", "attachment; filename=\"" + d.filename + "\""}}};
    }
    if (post && p == "/api/lost-profile") {
        return json(web_.lostProfile(req.body, ClientAddress::rateKey(options_.clients.of(req))));
    }
    // Must stand before the page route, which would answer 404 for these paths. The prefix test
    // includes the slash, so "/playground" is not taken for the game.
    if (get && play_ && (p == "/play" || p.rfind("/play/", 0) == 0)) {
        return game(req);
    }
    // Takes each GET left over, unknown API paths included; page() answers 404 for what it does
    // not know.
    if (get && files_) {
        return page(req);
    }
    return notFound();
}

HttpResponse ApiRoutes::page(const HttpRequest& req) {
    const std::string& p = req.path;
    if (p == "/" || p == "/web") {
        return redirect("/web/");
    }
    std::optional<HttpResponse> file;
    if (p == "/lost-profile") {
        file = files_->get("lost-profile.html");
    } else if (p.rfind("/web/", 0) == 0) {
        // Drops the five characters of "/web/": "/web/a.html" asks for "a.html", and "/web/"
        // itself for the empty name.
        file = files_->get(std::string_view(p).substr(5));
    }
    return file ? *file : notFound();
}

HttpResponse ApiRoutes::game(const HttpRequest& req) {
    if (req.path == "/play") {
        // The page's files are named relative to the folder.
        const size_t query = req.target.find('?');
        // The query is carried over, so "/play?x=1" leads to "/play/?x=1".
        return redirect("/play/" + (query == std::string::npos ? "" : req.target.substr(query)));
    }
    std::optional<HttpResponse> file = play_->get(std::string_view(req.path).substr(6),
                                                  req.header("Accept-Encoding"), req.header("If-None-Match"));
    return file ? *file : notFound();
}

} // namespace vorlo::server
