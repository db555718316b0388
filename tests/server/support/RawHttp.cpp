/*
 * Sends the given bytes over a fresh connection, reads until the peer closes, and splits what came
 * into status, head and body. httpGet() and httpPost() only build the request text and leave the
 * exchange to rawRequest(). The close marks the end of the answer, not Content-Length, so both ask
 * for "Connection: close". When there is no connection, no close in time or no HTTP/1.1 head, the
 * status stays 0.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace vorlo::test {

namespace {

// Long enough for a loaded machine under the sanitizers, short enough that a server that never
// answers fails its test instead of eating the suite's time.
constexpr int kAnswerSeconds = 20;

std::string firstLine(const std::string& bytes) {
    return bytes.substr(0, bytes.find("\r\n"));
}

} // namespace

HttpAnswer rawRequest(int port, const std::string& bytes) {
    HttpAnswer answer;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return answer;
    }
    // Bounds connect() and each send().
    timeval timeout{kAnswerSeconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "'%s': cannot connect to port %d\n", firstLine(bytes).c_str(), port);
        close(fd);
        return answer;
    }
    // One deadline covers sending and reading together: if sending took 5 s, 15 s are left for the
    // answer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break; // the server may answer (413) and close before it has read everything
        }
        sent += static_cast<size_t>(n);
    }
    std::string in;
    char buffer[65536];
    while (true) {
        // Worked out anew each round, so a server that drips bytes cannot stretch the limit: 12 s
        // in, poll() waits at most 8000 ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            std::fprintf(stderr, "'%s': no whole answer from port %d within %d s (%zu bytes came)\n",
                         firstLine(bytes).c_str(), port, kAnswerSeconds, in.size());
            close(fd);
            return answer;
        }
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        in.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    size_t split = in.find("\r\n\r\n");
    if (in.rfind("HTTP/1.1 ", 0) != 0 || split == std::string::npos) {
        return answer;
    }
    // "HTTP/1.1 " is 9 characters long, so atoi starts at the code and stops at the space after
    // it: "HTTP/1.1 413 X" gives 413.
    answer.status = std::atoi(in.c_str() + 9);
    answer.head = in.substr(0, split);
    // The 4 skips the blank line's "\r\n\r\n", which ends up in neither head nor body.
    answer.body = in.substr(split + 4);
    return answer;
}

HttpAnswer httpGet(int port, const std::string& target) {
    return rawRequest(port, "GET " + target +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

// The body goes out as it is, so the caller must have form-encoded it already; Content-Length
// counts its bytes.
HttpAnswer httpPost(int port, const std::string& path, const std::string& body) {
    return rawRequest(port, "POST " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body);
}

} // namespace vorlo::test
