#pragma once
#include <cstdio>
#include <string_view>

namespace vorlo::server {

// One line per request: time, method, path (never the query), status and milliseconds taken. Nothing
// from the query, the headers or the body gets in, so no secret and no e-mail address does.
class RequestLog {
public:
    explicit RequestLog(std::FILE* out);
    // millis < 0 when the request failed before it could be timed.
    void write(std::string_view method, std::string_view path, int status, double millis);

private:
    int fd_;
};

} // namespace vorlo::server
