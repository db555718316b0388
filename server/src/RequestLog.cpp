#include "RequestLog.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <unistd.h>

namespace vorlo::server {

namespace {
// Control bytes and spaces would let a crafted path forge log lines or fields.
std::string printable(std::string_view s, size_t limit) {
    std::string out;
    for (char c : s.substr(0, limit)) {
        auto u = static_cast<unsigned char>(c);
        out += u <= 0x20 || u == 0x7F ? '?' : c;
    }
    return out;
}
} // namespace

RequestLog::RequestLog(std::FILE* out) : fd_(fileno(out)) {
    std::fflush(out);
}

void RequestLog::write(std::string_view method, std::string_view path, int status, double millis) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string m = printable(method, 16);
    std::string p = printable(path, 200);
    char line[512];
    int n = millis >= 0
                ? std::snprintf(line, sizeof line, "%s %s %s %d %.2fms\n", stamp, m.c_str(), p.c_str(),
                                status, millis)
                : std::snprintf(line, sizeof line, "%s %s %s %d -\n", stamp, m.c_str(), p.c_str(), status);
    // One write per line, short enough to be atomic on a pipe: lines of parallel requests never mix,
    // and no lock is needed.
    if (n > 0) {
        ssize_t ignored = ::write(fd_, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
        (void)ignored;
    }
}

} // namespace vorlo::server
