#pragma once
#include "engine/HttpTransport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kite {

/// Asynchronous HTTP on one worker thread over the installed transport; every callback runs on the
/// main thread at the start of a frame, in the order the answers arrived. Without a transport every
/// request fails as having no connection, at the start of the next frame.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// The process-wide client.
    static Http& instance();
    /// Queues a GET; the worker starts on the first request.
    void get(const std::string& url, Callback cb);
    /// Queues a POST of `body`; an empty content type sends the form type.
    void post(const std::string& url, const std::string& body, const std::string& contentType, Callback cb);
    /// Ends the worker: the request under way is abandoned, queued ones are dropped and no further
    /// callback is queued. A later request starts a new worker. Also run at exit.
    void shutdown();
    /// Test hook: connect and total time-outs in milliseconds (0 for the constants below).
    void setTimeoutsForTesting(long connectMs, long totalMs);
    ~Http();
    /// Connect time-out, total time-out (seconds) and answer size cap (bytes).
    static constexpr long kConnectTimeout = 10;
    static constexpr long kTotalTimeout = 30;
    static constexpr size_t kMaxAnswerBytes = 4 * 1024 * 1024;

private:
    struct Request {
        HttpRequest request;
        Callback cb;
    };
    Http();
    void enqueue(Request request);
    void run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Request> _queue;
    std::thread _worker;
    std::atomic<bool> _stopping{false};
    std::atomic<long> _connectMs{0};
    std::atomic<long> _totalMs{0};
};

} // namespace kite
