#pragma once
#include <functional>
#include <string>

namespace kite {

/// The debug log: one printf-style line to standard error, no levels.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Also hands every log line to `sink` (tests read the log this way); null removes it.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace kite
