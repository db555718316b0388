/*
 * Sends HTTP requests in named lanes: within a lane one request runs at a time, in the order
 * queued, while different lanes do not wait for each other. A transport that starts on the main
 * thread is driven by a chain in which each answer starts the next request; for other transports a
 * lane gets a worker thread that blocks on each request. Both ways hand answers to the director,
 * which runs the callbacks. _mutex guards the lanes and their queues, and shutdown drops waiting
 * requests without calling their callbacks.
 */
#include "engine/Http.h"

#include "engine/Application.h"
#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <vector>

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

void Http::get(const std::string& url, Callback cb, const std::string& lane) {
    enqueue({{false, url, "", "", 0, 0}, std::move(cb)}, lane);
}

void Http::post(const std::string& url, const std::string& body, const std::string& contentType, Callback cb,
                const std::string& lane) {
    enqueue({{true, url, body, contentType, 0, 0}, std::move(cb)}, lane);
}

void Http::enqueue(Request request, const std::string& laneName) {
    if (backends().http == nullptr) {
        static bool told = false;
        if (!told) {
            told = true;
            log("http: no network here; every request fails as unconnected");
        }
        if (request.cb) {
            // Without a transport the caller still gets its callback, with a default HttpResponse.
            Director::instance().runOnMainThread([cb = std::move(request.cb)] { cb(HttpResponse{}); });
        }
        return;
    }
    std::unique_lock<std::mutex> lock(_mutex);
    // Shutdown empties lanes but does not erase them, so workers and pending answers can keep
    // pointing at a Lane.
    std::unique_ptr<Lane>& lane = _lanes[laneName];
    if (!lane) {
        lane = std::make_unique<Lane>();
    }
    if (backends().http->startsOnMainThread()) {
        lane->queue.push_back(std::move(request));
        // startNext locks _mutex itself, and a std::mutex must not be locked twice by one thread.
        lock.unlock();
        startNext(*lane);
        return;
    }
    // True for a lane's first request and again after a shutdown, which moves the thread out of
    // the lane.
    if (!lane->worker.joinable()) {
        _stopping = false;
        Lane* self = lane.get();
        lane->worker = std::thread([this, self] { run(*self); });
    }
    lane->queue.push_back(std::move(request));
    lane->wake.notify_one();
}

// May run more than once, from the exit hook and from the destructor: the second time there is no
// worker left to join.
void Http::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // A request started in generation 0 and answered after this finds 1, so its answer is
        // dropped and the lane is left alone.
        ++_generation;
        for (auto& [name, lane] : _lanes) {
            lane->queue.clear();
            lane->busy = false;
            lane->wake.notify_one();
            if (lane->worker.joinable()) {
                workers.push_back(std::move(lane->worker));
            }
        }
    }
    // Joined after the lock is released, because a worker needs _mutex to wake up and see
    // _stopping.
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void Http::setTimeoutsForTesting(long connectMs, long totalMs) {
    _connectMs = connectMs;
    _totalMs = totalMs;
}

HttpRequest Http::withTimeouts(HttpRequest request) const {
    // An override of 0 means the default, which is turned from seconds into milliseconds.
    request.connectMs = _connectMs ? _connectMs.load() : kConnectTimeout * 1000;
    request.totalMs = _totalMs ? _totalMs.load() : kTotalTimeout * 1000;
    return request;
}

void Http::startNext(Lane& lane) {
    Request request;
    unsigned generation = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (lane.busy || lane.queue.empty()) {
            return;
        }
        lane.busy = true;
        request = std::move(lane.queue.front());
        lane.queue.pop_front();
        generation = _generation;
    }
    // Called without the lock, since the answer takes _mutex itself.
    backends().http->start(withTimeouts(std::move(request.request)),
                           [this, &lane, generation, cb = std::move(request.cb)](HttpResponse response) {
                               {
                                   std::lock_guard<std::mutex> lock(_mutex);
                                   if (generation != _generation) {
                                       return;
                                   }
                                   // Must be cleared before startNext below, which returns at once
                                   // for a busy lane.
                                   lane.busy = false;
                               }
                               if (cb) {
                                   Director::instance().runOnMainThread(
                                       [cb, response = std::move(response)] { cb(response); });
                               }
                               startNext(lane);
                           });
}

void Http::run(Lane& lane) {
    HttpTransport* transport = backends().http;
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            // The condition is checked before sleeping too, so a request queued before the worker
            // got here is not missed.
            lane.wake.wait(lock, [&] { return _stopping || !lane.queue.empty(); });
            if (_stopping) {
                return;
            }
            request = std::move(lane.queue.front());
            lane.queue.pop_front();
        }
        // Runs unlocked, so that enqueue and shutdown need not wait for the network.
        HttpResponse response = transport->perform(withTimeouts(std::move(request.request)), _stopping);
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
