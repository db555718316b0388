#include "RequestLog.h"

#include <ctime>
#include <string>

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

void RequestLog::write(std::string_view method, std::string_view path, int status, double millis) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string m = printable(method, 16);
    std::string p = printable(path, 200);
    std::lock_guard lock(mutex_);
    if (millis >= 0) {
        std::fprintf(out_, "%s %s %s %d %.2fms\n", stamp, m.c_str(), p.c_str(), status, millis);
    } else {
        std::fprintf(out_, "%s %s %s %d -\n", stamp, m.c_str(), p.c_str(), status);
    }
    std::fflush(out_);
}

} // namespace vorlo::server
