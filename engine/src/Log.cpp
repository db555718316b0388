#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace kite {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}

// Pictures still decoding report their faults from the drawing threads that first need them.
std::recursive_mutex& sinkLock() {
    static std::recursive_mutex m;
    return m;
}
} // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::lock_guard lock(sinkLock());
    std::fprintf(stderr, "%s\n", buffer);
    if (sink()) {
        sink()(buffer);
    }
}

void setLogSink(std::function<void(const std::string&)> s) {
    std::lock_guard lock(sinkLock());
    sink() = std::move(s);
}

} // namespace kite
