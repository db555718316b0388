/*
 * Serves canned HTTP answers to tests over real sockets. The constructor opens the listening
 * socket and starts the accepting thread, which gives each connection a thread of its own running
 * serve(). That thread reads one request, answers it through the handler or by its path, and ends
 * the sending side. Sockets stay open until the destructor, which wakes the threads, joins them
 * and only then closes the descriptors.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The port is left at 0, so the system picks a free one and getsockname() reports which. Any
// failure aborts the program, so callers get a listening socket or do not return at all.
int listenOnLoopback(int& port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::abort();
    }
    port = ntohs(address.sin_port);
    return fd;
}

// send() may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// makes a client that hung up, as one may do on an oversized body, show as a false result instead
// of a signal that ends the test program.
bool sendAll(int fd, const std::string& data) {
    size_t at = 0;
    while (at < data.size()) {
        ssize_t n = send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        at += static_cast<size_t>(n);
    }
    return true;
}

// Reads one request (head and a body of the declared length); false if the peer went away.
bool readRequest(int fd, std::string& head, std::string& body) {
    std::string data;
    char buffer[4096];
    size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    head = data.substr(0, headEnd);
    // The last read may have gone past the blank line, so whatever follows it is already the start
    // of the body.
    body = data.substr(headEnd + 4);
    size_t lengthAt = head.find("Content-Length: ");
    // 16 is the length of "Content-Length: ". A request without that header is taken to have no
    // body.
    size_t length =
        lengthAt == std::string::npos ? 0 : std::strtoul(head.c_str() + lengthAt + 16, nullptr, 10);
    while (body.size() < length) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        body.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

std::string headerValue(const std::string& head, const std::string& name) {
    size_t at = head.find("\r\n" + name + ": ");
    if (at == std::string::npos) {
        return "";
    }
    // Skips the line break, the name, the colon and the space, which is 12 + 4 = 16 characters for
    // Content-Type. The last header has no line break after it, because the head was cut there;
    // the search then finds nothing and substr() takes the rest.
    at += name.size() + 4;
    return head.substr(at, head.find("\r\n", at) - at);
}

std::string answer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

LoopbackServer::LoopbackServer() : LoopbackServer(Handler()) {}

LoopbackServer::LoopbackServer(Handler handler) : _handler(std::move(handler)) {
    _listen = listenOnLoopback(_port);
    // Started last, because the thread uses the listening socket at once.
    _acceptor = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    // Set before the shutdown below, which makes the blocked accept4() return; the loop then sees
    // the flag and ends.
    _stopping = true;
    ::shutdown(_listen, SHUT_RDWR);
    // After this join no connection can be added, so the lists below are complete. The lock must
    // not be held yet, since the acceptor may need it to finish its last round.
    _acceptor.join();
    close(_listen);
    std::lock_guard<std::mutex> lock(_mutex);
    // Wakes threads blocked in reading, sending or polling. The descriptors are closed only after
    // the joins, so no thread is left using a number that the system could hand out again.
    for (int fd : _fds) {
        ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : _connections) {
        t.join();
    }
    for (int fd : _fds) {
        close(fd);
    }
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

int LoopbackServer::closedPort() {
    int port = 0;
    // The system has just handed out this port as free, and closing the socket again means a
    // connection to it is refused.
    close(listenOnLoopback(port));
    return port;
}

void LoopbackServer::acceptLoop() {
    while (!_stopping) {
        int fd = accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(_mutex);
        _fds.push_back(fd);
        _connections.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackServer::serve(int fd) {
    std::string head;
    std::string body;
    if (!readRequest(fd, head, body)) {
        return;
    }
    std::string method = head.substr(0, head.find(' '));
    size_t pathAt = method.size() + 1;
    // For "GET /echo?a=1 HTTP/1.1" the method is GET, pathAt is 4, and the path runs up to the
    // next space, query included.
    std::string path = head.substr(pathAt, head.find(' ', pathAt) - pathAt);
    // Reads the number after the prefix, so /slow/150 gives 150. Without digits the result is 0.
    auto number = [&](const std::string& prefix) {
        return std::strtol(path.c_str() + prefix.size(), nullptr, 10);
    };
    if (_handler) {
        Reply reply = _handler({method, path, headerValue(head, "Content-Type"), body});
        // Only this connection's thread sleeps, so other requests are still answered meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        sendAll(fd, answer(reply.status, reply.body));
    } else if (path.rfind("/echo", 0) == 0) {
        sendAll(fd, answer(200, method + " " + path + "|" + headerValue(head, "Content-Type") + "|" + body));
    } else if (path.rfind("/slow/", 0) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(number("/slow/")));
        sendAll(fd, answer(200, "slow " + path.substr(6)));
    } else if (path == "/never") {
        // Hold the connection until the server stops.
        pollfd p{fd, POLLRDHUP, 0};
        // poll() returns 0 after each 50 ms without an event, which lets the loop notice a
        // stopping server. A client that hangs up ends it sooner.
        while (!_stopping && poll(&p, 1, 50) == 0) {
        }
    } else if (path.rfind("/huge/", 0) == 0 || path.rfind("/stream/", 0) == 0) {
        bool declared = path[1] == 'h';
        size_t bytes = static_cast<size_t>(number(declared ? "/huge/" : "/stream/"));
        std::string start = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
        // Without a declared length the client can tell the end of the body only from the end of
        // the connection, which the shutdown at the end of this method provides.
        start += declared ? "Content-Length: " + std::to_string(bytes) + "\r\n\r\n" : "\r\n";
        std::string chunk(64 * 1024, 'x');
        bool sending = sendAll(fd, start);
        for (size_t sent = 0; sending && sent < bytes; sent += chunk.size()) {
            // The last piece is cut to size: 100000 bytes go out as 65536 and then 34464. The
            // counter still grows by a full chunk, which ends the loop.
            sending = sendAll(fd, chunk.substr(0, std::min(chunk.size(), bytes - sent)));
        }
    } else if (path.rfind("/status/", 0) == 0) {
        sendAll(fd, answer(static_cast<int>(number("/status/")), "status " + path.substr(8)));
    } else {
        sendAll(fd, answer(404, "no such path"));
    }
    ::shutdown(fd, SHUT_WR);
}
