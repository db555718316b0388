#pragma once
#include <atomic>
#include <functional>
#include <string>

namespace kite {

/// The answer to a request. `code` is the HTTP status, or -1 when no connection was made.
struct HttpResponse {
    int code = -1;
    std::string body;
    bool ok = false;
};

/// One request as the client hands it to the transport; time-outs in milliseconds.
struct HttpRequest {
    bool post = false;
    std::string url;
    std::string body;
    /// Empty: the form type.
    std::string contentType;
    long connectMs = 0;
    long totalMs = 0;
};

/// Carries HTTP requests over the network: one at a time on the client's worker thread, or, where
/// there is only the one thread (a browser page), started on the main thread and answered later.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Sends a request and waits for its answer, keeping to its time-outs and to the client's
    /// answer size cap; gives up (as unanswered) soon after `abandon` is set.
    virtual HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& abandon) = 0;
    /// Whether requests go through `start` on the main thread instead of `perform` on workers.
    virtual bool startsOnMainThread() const { return false; }
    /// Starts a request and returns at once; `done` is called once, later, on the main thread,
    /// with the answer (keeping to the same time-outs and cap as `perform`).
    virtual void start(const HttpRequest& request, std::function<void(HttpResponse)> done) {
        done(perform(request, std::atomic<bool>{false}));
    }
};

} // namespace kite
