#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>

namespace kite {

namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> s;
    return s;
}
} // namespace

void log(const char* format, ...) {
    char buffer[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", buffer);
    if (sink()) {
        sink()(buffer);
    }
}

void setLogSink(std::function<void(const std::string&)> s) { sink() = std::move(s); }

} // namespace kite
