#pragma once
#include <cstddef>
#include <string_view>

namespace vorlo::server {

// The bounds of one request's head, checked on the raw bytes as they arrive, so that an over-long
// request line or header block is refused as soon as it is seen, not after it has all been read.
// Each call goes on from where the last one stopped: a head that trickles in byte by byte is still
// read once.
class HeaderLimits {
public:
    enum class Verdict {
        Complete,        // the whole head is there, within the bounds
        NeedMore,        // so far within the bounds
        RequestLineLong, // 414
        HeadersLarge,    // 431
    };

    static constexpr size_t kRequestLine = 8 * 1024;
    static constexpr size_t kHeaderBytes = 64 * 1024;
    static constexpr int kHeaderLines = 100;

    // head: every byte received so far from the start of the request (the same bytes as in the
    // last call, and maybe more).
    Verdict check(std::string_view head);
    // For the next request on the connection.
    void reset() { *this = HeaderLimits(); }

private:
    size_t scanned_ = 0;     // bytes looked at
    size_t lineStart_ = 0;   // where the line being read begins
    size_t headerStart_ = 0; // where the header lines begin (0: still in the request line)
    int lines_ = 0;
    bool complete_ = false;
};

} // namespace vorlo::server
