#pragma once
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vorlo::server {

// One line per request: time, method, path (never the query), status and milliseconds taken. Nothing
// from the query, the headers or the body gets in, so no secret and no e-mail address does. Lines are
// gathered in memory and written together at most 100 ms later (a write per request cost a system
// call on every answer), and whatever is left when the log ends.
class RequestLog {
public:
    // enabled false: nothing is written.
    explicit RequestLog(std::FILE* out, bool enabled = true);
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    // millis < 0 when the request failed before it could be timed.
    void write(std::string_view method, std::string_view path, int status, double millis);
    // Writes out what is gathered now.
    void flush();

private:
    void writeOut(std::string& lines);

    int fd_;
    bool enabled_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool ending_ = false;
    std::thread writer_;
};

} // namespace vorlo::server
