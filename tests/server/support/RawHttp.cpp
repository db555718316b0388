/*
 * Sends one request over a new loopback connection, collects what comes back until the server
 * closes it, then splits status, head and body. httpGet and httpPost only build the text and pass
 * it to rawRequest. A failed connection or an answer without a complete HTTP/1.1 head comes back
 * as status 0.
 */
#include "RawHttp.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace vorlo::test {

HttpAnswer rawRequest(int port, const std::string& bytes) {
    HttpAnswer answer;
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return answer;
    }
    // Limits each single send or recv to 10 s, so a silent server ends the loops instead of
    // hanging the test.
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return answer;
    }
    size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a closed connection into an error return; SIGPIPE would end the test
        // program.
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break; // the server may answer (413) and close before it has read everything
        }
        sent += static_cast<size_t>(n);
    }
    std::string in;
    char buffer[65536];
    ssize_t n;
    // Ends at the server's close, which is why the helpers below ask for Connection: close.
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
        in.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    size_t split = in.find("\r\n\r\n");
    if (in.rfind("HTTP/1.1 ", 0) != 0 || split == std::string::npos) {
        return answer;
    }
    // The prefix is 9 characters long, so "HTTP/1.1 413 ..." is read from the 4 on and gives 413.
    answer.status = std::atoi(in.c_str() + 9);
    answer.head = in.substr(0, split);
    answer.body = in.substr(split + 4);
    return answer;
}

HttpAnswer httpGet(int port, const std::string& target) {
    return rawRequest(port, "GET " + target +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n\r\n");
}

HttpAnswer httpPost(int port, const std::string& path, const std::string& body) {
    return rawRequest(port, "POST " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body);
}

} // namespace vorlo::test
