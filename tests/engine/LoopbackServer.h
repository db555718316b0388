#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server on 127.0.0.1 for tests, one thread per connection.
///
/// Paths: "/echo..." answers 200 with "METHOD path|content type|body"; "/slow/MS" answers after MS
/// milliseconds; "/never" reads the request and never answers; "/huge/BYTES" sends a body of that
/// size with its length declared; "/stream/BYTES" sends it without a length; "/status/N" answers
/// with status N.
///
/// A server made with a handler answers every request with what the handler returns instead.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// Path and query as sent.
        std::string path;
        std::string contentType;
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        /// Milliseconds to wait before answering.
        int delayMs = 0;
    };
    /// Runs on the connection's thread, one call per request.
    using Handler = std::function<Reply(const Request&)>;

    LoopbackServer();
    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    int port() const { return _port; }
    /// "http://127.0.0.1:PORT" followed by the path.
    std::string url(const std::string& path) const;
    /// A port on which nothing listens.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int fd);
    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptor;
    std::mutex _mutex;
    std::vector<std::thread> _connections;
    std::vector<int> _fds;
};
