#include "engine/Http.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"

#include <curl/curl.h>

namespace kite {

namespace {

struct Transfer {
    std::string body;
    bool overCap = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > Http::kMaxAnswerBytes) {
        transfer->overCap = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Lets a shutdown abandon a transfer that would otherwise run into its time-out.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// The address without its query, which may carry the player's data.
std::string withoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

} // namespace

Http& Http::instance() {
    static Http http;
    return http;
}

Http::Http() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // The director must outlive the worker that hands answers to it.
    Director::instance();
    Application::addExitHook([this] { shutdown(); });
}

Http::~Http() {
    shutdown();
    curl_global_cleanup();
}

void Http::get(const std::string& url, Callback cb) {
    enqueue({false, url, "", "", std::move(cb)});
}

void Http::post(const std::string& url, const std::string& body, const std::string& contentType,
                Callback cb) {
    enqueue({true, url, body, contentType, std::move(cb)});
}

void Http::enqueue(Request request) {
    std::lock_guard<std::mutex> lock(_mutex);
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
    _worker.join();
    _worker = std::thread();
}

void Http::setTimeoutsForTesting(long connectMs, long totalMs) {
    _connectMs = connectMs;
    _totalMs = totalMs;
}

void Http::run() {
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
        HttpResponse response = perform(request);
        if (_stopping) {
            return;
        }
        if (request.cb) {
            Director::instance().runOnMainThread(
                [cb = std::move(request.cb), response = std::move(response)] { cb(response); });
        }
    }
}

HttpResponse Http::perform(const Request& request) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        log("http: cannot start a transfer");
        return response;
    }
    Transfer transfer;
    transfer.stopping = &_stopping;
    long connectMs = _connectMs ? _connectMs.load() : kConnectTimeout * 1000;
    long totalMs = _totalMs ? _totalMs.load() : kTotalTimeout * 1000;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_slist* headers = nullptr;
    if (request.post) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        if (!request.contentType.empty()) {
            headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        }
    }
    CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    response.code = code > 0 ? static_cast<int>(code) : -1;
    if (result != CURLE_OK) {
        bool overCap = transfer.overCap || result == CURLE_FILESIZE_EXCEEDED;
        if (!_stopping) {
            log("http: %s %s failed: %s", request.post ? "POST" : "GET", withoutQuery(request.url).c_str(),
                overCap ? "answer larger than the cap" : curl_easy_strerror(result));
        }
        return response;
    }
    response.body = std::move(transfer.body);
    response.ok = response.code >= 200 && response.code <= 299;
    return response;
}

} // namespace kite
