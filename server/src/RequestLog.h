#pragma once
#include <cstdio>
#include <mutex>
#include <string_view>

namespace vorlo::server {

// One line per request: time, method, path (never the query), status and milliseconds taken. Nothing
// from the query, the headers or the body gets in, so no secret and no e-mail address does.
class RequestLog {
public:
    explicit RequestLog(std::FILE* out) : out_(out) {}
    // millis < 0 when the request failed before it could be timed.
    void write(std::string_view method, std::string_view path, int status, double millis);

private:
    std::FILE* out_;
    std::mutex mutex_;
};

} // namespace vorlo::server
