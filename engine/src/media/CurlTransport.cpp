/*
 * Runs one HTTP request to its end on the calling thread, with a curl handle of its own. While
 * curl_easy_perform runs, curl calls collect with arriving bytes and progress to learn whether to
 * stop, and both reach the same Transfer on the stack of perform. The handle and the header list
 * are freed before the result is judged. The body is handed over only when curl reports success,
 * so a transfer cut off half-way leaves a status code at most.
 */
#include "media/CurlTransport.h"

#include "engine/Http.h"
#include "engine/Log.h"

#include <curl/curl.h>

namespace kite {

namespace {

struct Transfer {
    std::string body;
    bool overCap = false;
    const std::atomic<bool>* abandon = nullptr;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never grows past the cap even when the server
    // announces no length. An answer of exactly the cap still fits.
    if (transfer->body.size() + bytes > Http::kMaxAnswerBytes) {
        transfer->overCap = true;
        // Taking fewer bytes than offered makes curl stop with a write error; overCap lets perform
        // log the real reason.
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// Lets a shutdown abandon a transfer that would otherwise run into its time-out.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->abandon->load() ? 1 : 0;
}

// The address without its query, which may carry the player's data.
std::string withoutQuery(const std::string& url) {
    // Without a '?', find gives npos and substr keeps the whole address.
    return url.substr(0, url.find('?'));
}

} // namespace

CurlTransport::CurlTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlTransport::~CurlTransport() {
    curl_global_cleanup();
}

HttpResponse CurlTransport::perform(const HttpRequest& request, const std::atomic<bool>& abandon) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        log("http: cannot start a transfer");
        return response;
    }
    Transfer transfer;
    transfer.abandon = &abandon;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its time-outs, which do not mix with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalMs);
    // Refuses early when the announced length is too large; collect catches answers that announce
    // none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(Http::kMaxAnswerBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only while this switch is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_slist* headers = nullptr;
    if (request.post) {
        // The size must be set first: COPYPOSTFIELDS copies at once, and without the size it would
        // stop at the first zero byte.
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

    // Curl gives 0 when no status arrived, which becomes -1.
    response.code = code > 0 ? static_cast<int>(code) : -1;
    if (result != CURLE_OK) {
        bool overCap = transfer.overCap || result == CURLE_FILESIZE_EXCEEDED;
        if (!abandon) {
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
