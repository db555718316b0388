#pragma once
#include <functional>
#include <string>

namespace kite {

/// The answer to a request. `code` is the HTTP status, or -1 when no connection was made.
struct HttpResponse {
    int code = -1;
    std::string body;
    bool ok = false;
};

/// Asynchronous HTTP on one worker thread; every callback runs on the main thread at the start of
/// a frame, in the order the answers arrived.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static Http& instance();
    void get(const std::string& url, Callback cb);
    void post(const std::string& url, const std::string& body, const std::string& contentType, Callback cb);
    /// Connect time-out, total time-out (seconds) and answer size cap (bytes).
    static constexpr long kConnectTimeout = 10;
    static constexpr long kTotalTimeout = 30;
    static constexpr size_t kMaxAnswerBytes = 4 * 1024 * 1024;
};

} // namespace kite
