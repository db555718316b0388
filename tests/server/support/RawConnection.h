#pragma once
#include <string>

namespace vorlo::test {

// One plain TCP connection to a loopback port, driven byte by byte: for the tests of what the server
// does with clients that send too much, too slowly or never finish.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    // False once the server no longer takes bytes (it answered and closed).
    bool send(const std::string& bytes);
    // Everything the server sends until it closes the connection or waitMs pass without a byte.
    std::string receive(int waitMs);
    // Whether the server has closed the connection, waiting at most waitMs for it.
    bool closedWithin(int waitMs);

private:
    int fd_ = -1;
};

} // namespace vorlo::test
