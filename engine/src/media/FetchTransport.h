#pragma once
#include "engine/HttpTransport.h"

namespace kite {

/// HTTP in a browser page through the browser's fetch: requests start on the main thread and are
/// answered from the page's event loop. The page's own rules apply (same origin unless the server
/// allows more).
class FetchTransport : public HttpTransport {
public:
    /// A page cannot wait for an answer: always unanswered, logged. Requests go through `start`.
    HttpResponse perform(const HttpRequest& request, const std::atomic<bool>& abandon) override;
    bool startsOnMainThread() const override { return true; }
    void start(const HttpRequest& request, std::function<void(HttpResponse)> done) override;
};

} // namespace kite
