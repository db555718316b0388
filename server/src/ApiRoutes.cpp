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

HttpResponse redirect(const char* to) {
    return {302, "", "", {{"Location", to}}};
}

bool loopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1";
}

// Behind a reverse proxy on the same machine every request comes from loopback; the proxy's
// X-Forwarded-For then names the client (its last entry is the address the proxy saw). From any other
// peer the header is ignored, so a client cannot pick its own address for the rate limits.
std::string clientAddress(const HttpRequest& req) {
    std::string forwarded = req.header("X-Forwarded-For");
    if (loopback(req.peer) && !forwarded.empty()) {
        size_t comma = forwarded.rfind(',');
        std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
        size_t first = last.find_first_not_of(' ');
        size_t end = last.find_last_not_of(' ');
        if (first != std::string::npos) {
            return last.substr(first, end - first + 1);
        }
    }
    return req.peer;
}

std::string queryValue(const HttpRequest& req, const char* name) {
    return WireFormat::formField(WireFormat::rawQuery(req.target), name).value_or("");
}

} // namespace

ApiRoutes::ApiRoutes(GameApi& game, WebApi& web, const std::string& webRoot) : game_(game), web_(web) {
    if (!webRoot.empty()) {
        files_ = std::make_unique<StaticFiles>(webRoot);
    }
}

HttpResponse ApiRoutes::handle(const HttpRequest& req) {
    try {
        try {
            return route(req);
        } catch (const StorageError& e) {
            if (e.kind() != StorageError::Kind::ConnectionLost) {
                throw;
            }
            // The database went away under a pooled connection (a restart): once more on a fresh
            // one. Every request is safe to repeat: uploads and sign-ups replace what they wrote.
            return route(req);
        }
    } catch (const StorageError& e) {
        if (e.kind() != StorageError::Kind::Full) {
            throw;
        }
        std::fprintf(stderr, "request failed: %s\n", e.what());
        HttpResponse full = json(ApiReply::error(503, "the server's storage is full, try again later"));
        full.headers.emplace_back("Retry-After", "60");
        return full;
    }
}

HttpResponse ApiRoutes::route(const HttpRequest& req) {
    const bool get = req.method == "GET" || req.method == "HEAD";
    const bool post = req.method == "POST";
    const std::string& p = req.path;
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
        return json(game_.service(req.body, clientAddress(req)));
    }
    if (get && p == "/api/standings") {
        return json(game_.standings(WireFormat::rawQuery(req.target)));
    }
    if (get && p == "/api/web/tournaments") {
        return json(web_.tournaments());
    }
    if (get && p == "/api/web/tournament") {
        return json(web_.tournament(queryValue(req, "t"), queryValue(req, "u")));
    }
    if (post && p == "/api/lost-profile") {
        return json(web_.lostProfile(req.body, clientAddress(req)));
    }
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
        file = files_->get(std::string_view(p).substr(5));
    }
    return file ? *file : notFound();
}

} // namespace vorlo::server
