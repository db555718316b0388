/*
 * Drives one loopback TCP socket, putting a poll() with a time limit before each read and write so
 * that a silent peer cannot hang the caller there. A failed connect leaves fd_ at -1, so
 * connected() comes first: poll() ignores a negative descriptor, and receive() would just wait out
 * its time and return nothing. receive() and closedWithin() drain the same stream, so bytes taken
 * by one are gone for the other.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorlo::test {

RawConnection::RawConnection(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool RawConnection::send(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, 5000) <= 0 || (p.revents & (POLLERR | POLLHUP))) {
            return false;
        }
        // Without MSG_NOSIGNAL a write to a closed connection would raise SIGPIPE and end the test
        // program.
        ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

std::string RawConnection::receive(int waitMs) {
    std::string in;
    char buffer[65536];
    while (true) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) {
            return in;
        }
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return in;
        }
        in.append(buffer, static_cast<size_t>(n));
    }
}

// Pending bytes are read and dropped, because the end of the stream shows only after them.
bool RawConnection::closedWithin(int waitMs) {
    char buffer[4096];
    while (true) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, waitMs) <= 0) {
            return false;
        }
        ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return true;
        }
    }
}

} // namespace vorlo::test
