/*
 * Runs HTTP requests one at a time on a single worker thread and hands the answers to the main
 * thread. get() and post() both build a request for enqueue(), which starts the worker on first
 * need; run() takes requests in order and calls the transport outside the lock. _mutex guards the
 * queue and the worker's start, and shutdown() stops and joins the worker.
 */
#include "engine/Http.h"

#include "engine/Application.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace kite {

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() {
    // The director must outlive the worker that hands answers to it.
    Director::instance();
    Application::addExitHook([this] { shutdown(); });
}

Http::~Http() {
    shutdown();
}

void Http::get(const std::string& url, Callback cb) {
    enqueue({{false, url, "", "", 0, 0}, std::move(cb)});
}

void Http::post(const std::string& url, const std::string& body, const std::string& contentType,
                Callback cb) {
    enqueue({{true, url, body, contentType, 0, 0}, std::move(cb)});
}

void Http::enqueue(Request request) {
    if (backends().http == nullptr) {
        static bool told = false;
        if (!told) {
            told = true;
            log("http: no network here; every request fails as unconnected");
        }
        if (request.cb) {
            Director::instance().runOnMainThread([cb = std::move(request.cb)] { cb(HttpResponse{}); });
        }
        return;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // shutdown() leaves the worker unjoinable, so a later request starts a fresh one; the flag
    // must be cleared first or run() would return at once.
    if (!_worker.joinable()) {
        _stopping = false;
        _worker = std::thread([this] { run(); });
    }
    _queue.push_back(std::move(request));
    _wake.notify_one();
}

void Http::shutdown() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_worker.joinable()) {
            return;
        }
        _stopping = true;
        _queue.clear();
        _wake.notify_one();
    }
    // Joined outside the lock, because the worker needs _mutex to wake and see the flag.
    _worker.join();
    _worker = std::thread();
}

void Http::setTimeoutsForTesting(long connectMs, long totalMs) {
    _connectMs = connectMs;
    _totalMs = totalMs;
}

void Http::run() {
    HttpTransport* transport = backends().http;
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) {
                return;
            }
            request = std::move(_queue.front());
            _queue.pop_front();
        }
        // Zero means the default; the constants are in seconds, so they are scaled to
        // milliseconds.
        request.request.connectMs = _connectMs ? _connectMs.load() : kConnectTimeout * 1000;
        request.request.totalMs = _totalMs ? _totalMs.load() : kTotalTimeout * 1000;
        HttpResponse response = transport->perform(request.request, _stopping);
        // An answer that comes back after shutdown() has begun is dropped, and its callback does
        // not run.
        if (_stopping) {
            return;
        }
        if (request.cb) {
            Director::instance().runOnMainThread(
                [cb = std::move(request.cb), response = std::move(response)] { cb(response); });
        }
    }
}

} // namespace kite
