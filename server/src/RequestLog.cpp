/*
 * Formats one line per call and gathers the lines in pending_, which a background thread writes
 * out about every 100 ms. Callers thus normally pay for an append under the mutex and not for the
 * output. Whoever writes swaps pending_ for an empty string under the lock and does the writing
 * after releasing it.
 */
#include "RequestLog.h"

#include <algorithm>
#include <chrono>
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

// Past this much the lines are written at once rather than held for the writer.
constexpr size_t kHeld = 1 << 20;
} // namespace

RequestLog::RequestLog(std::FILE* out, bool enabled) : fd_(fileno(out)), enabled_(enabled) {
    // Text still in the stream's buffer goes out first, since later lines go straight to the
    // descriptor.
    std::fflush(out);
    if (!enabled_) {
        return;
    }
    writer_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!ending_) {
            // Waking early or for no reason is harmless: each round writes whatever is pending,
            // and an empty string writes nothing.
            wake_.wait_for(lock, std::chrono::milliseconds(100));
            std::string lines;
            lines.swap(pending_);
            lock.unlock();
            writeOut(lines);
            lock.lock();
        }
    });
}

RequestLog::~RequestLog() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wake_.notify_one();
        writer_.join();
    }
    // Takes the lines added after the writer's last swap.
    flush();
}

void RequestLog::writeOut(std::string& lines) {
    size_t done = 0;
    while (done < lines.size()) {
        // write() may accept only part of the bytes, so the rest is offered again from done.
        ssize_t n = ::write(fd_, lines.data() + done, lines.size() - done);
        if (n <= 0) {
            break; // a closed or full output loses log lines, never answers
        }
        done += static_cast<size_t>(n);
    }
}

void RequestLog::flush() {
    std::string lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(pending_);
    }
    writeOut(lines);
}

void RequestLog::write(std::string_view method, std::string_view path, int status, double millis) {
    if (!enabled_) {
        return;
    }
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string m = printable(method, 16);
    std::string p = printable(path, 200);
    char line[512];
    // A negative millis prints a hyphen in place of the time.
    int n = millis >= 0
                ? std::snprintf(line, sizeof line, "%s %s %s %d %.2fms\n", stamp, m.c_str(), p.c_str(),
                                status, millis)
                : std::snprintf(line, sizeof line, "%s %s %s %d -\n", stamp, m.c_str(), p.c_str(), status);
    if (n <= 0) {
        return;
    }
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        // snprintf returns the length before truncation, so it is capped at the 511 characters
        // that line can hold.
        pending_.append(line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
        full = pending_.size() > kHeld;
    }
    // flush() locks mutex_ itself, so it is called only once the block above has released it.
    if (full) {
        flush();
    }
}

} // namespace vorlo::server
