#pragma once
#include "engine/HttpTransport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace kite {

/// Asynchronous HTTP over the installed transport, one worker thread per lane (or, for a transport
/// that starts its requests on the main thread, none): requests of one lane are sent one after the
/// other, in the order asked; requests of different lanes do not wait for each other, so a request
/// that hangs until its time-out holds up only its own lane. Every callback runs on the main thread
/// at the start of a frame, in the order the answers arrived.
/// Without a transport every request fails as having no connection, at the start of the next frame.
class Http {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    /// The process-wide client.
    static Http& instance();
    /// Queues a GET on the lane; the lane's worker starts on its first request.
    void get(const std::string& url, Callback cb, const std::string& lane = "");
    /// Queues a POST of `body` on the lane; an empty content type sends the form type.
    void post(const std::string& url, const std::string& body, const std::string& contentType, Callback cb,
              const std::string& lane = "");
    /// Ends the workers: the requests under way are abandoned, queued ones are dropped and no
    /// further callback is queued. A later request starts a new worker. Also run at exit.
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
    struct Lane {
        std::condition_variable wake;
        std::deque<Request> queue;
        std::thread worker;
        // A request of this lane is under way on a main-thread transport.
        bool busy = false;
    };
    Http();
    void enqueue(Request request, const std::string& lane);
    void run(Lane& lane);
    // Main-thread transports: starts the lane's next request, if it is idle and has one.
    void startNext(Lane& lane);
    HttpRequest withTimeouts(HttpRequest request) const;

    std::mutex _mutex;
    std::map<std::string, std::unique_ptr<Lane>> _lanes;
    std::atomic<bool> _stopping{false};
    std::atomic<long> _connectMs{0};
    std::atomic<long> _totalMs{0};
    // Counts the shutdowns, so that an answer to a request started before one is dropped.
    unsigned _generation = 0;
};

} // namespace kite
