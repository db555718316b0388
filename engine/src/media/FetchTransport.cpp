/*
 * Starts HTTP requests through Emscripten's fetch and hands each answer to the caller's callback.
 * `start` moves everything the answer needs into a heap `Pending`, whose pointer travels as the
 * fetch's user data. `finished` takes it back for success and error alike, builds the response and
 * calls the callback. `perform` only logs and returns a default response.
 */
#include "media/FetchTransport.h"

#include "engine/Http.h"
#include "engine/Log.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <memory>

namespace kite {

namespace {

// What a request keeps alive until its answer: the caller's callback and the bytes it sends.
struct Pending {
    std::function<void(HttpResponse)> done;
    std::string method;
    std::string path;
    std::string body;
    std::string contentType;
};

// The address without its query, which may carry the player's data.
std::string withoutQuery(const std::string& url) {
    // Without a '?' `find` gives npos and the whole address is kept; "/score?id=7" becomes
    // "/score".
    return url.substr(0, url.find('?'));
}

// Owns the `Pending` from its first line, so the request's strings are freed on return whichever
// branch ran.
void finished(emscripten_fetch_t* fetch) {
    std::unique_ptr<Pending> pending(static_cast<Pending*>(fetch->userData));
    HttpResponse response;
    // A status of 0 means no HTTP answer came and becomes -1; 404 stays 404, with its body kept
    // but `ok` not set.
    response.code = fetch->status > 0 ? static_cast<int>(fetch->status) : -1;
    if (fetch->numBytes > Http::kMaxAnswerBytes) {
        log("http: %s %s failed: answer larger than the cap", pending->method.c_str(), pending->path.c_str());
    } else {
        if (response.code < 0) {
            log("http: %s %s failed: no answer", pending->method.c_str(), pending->path.c_str());
        }
        response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        response.ok = response.code >= 200 && response.code <= 299;
    }
    // Closing frees the fetch's data, so the body has to be copied before this.
    emscripten_fetch_close(fetch);
    pending->done(std::move(response));
}

} // namespace

HttpResponse FetchTransport::perform(const HttpRequest& request, const std::atomic<bool>&) {
    log("http: %s cannot wait for an answer in a browser page", withoutQuery(request.url).c_str());
    return HttpResponse{};
}

void FetchTransport::start(const HttpRequest& request, std::function<void(HttpResponse)> done) {
    auto pending = std::make_unique<Pending>();
    pending->done = std::move(done);
    pending->method = request.post ? "POST" : "GET";
    pending->path = withoutQuery(request.url);
    // Emscripten does not copy the data to send, so the body must live in `Pending` until the
    // answer.
    pending->body = request.body;
    pending->contentType =
        request.contentType.empty() ? "application/x-www-form-urlencoded" : request.contentType;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, pending->method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has no separate connect time-out; the whole request keeps to the total one.
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalMs);
    const char* headers[] = {"Content-Type", pending->contentType.c_str(), nullptr};
    if (request.post) {
        attr.requestHeaders = headers;
        attr.requestData = pending->body.data();
        attr.requestDataSize = pending->body.size();
    }
    attr.onsuccess = finished;
    attr.onerror = finished;
    // Ownership passes to the fetch here; `finished` turns the raw pointer back into an owner.
    attr.userData = pending.release();
    emscripten_fetch(&attr, request.url.c_str());
}

} // namespace kite
