#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vorlo::server {

// A moment on the admin command line: epoch seconds ("1767225600"), "now", "now+7d" / "now-2h"
// (units s, m, h, d) or UTC "2026-01-31T18:00:00Z", from 1970 to the end of 9999; anything else,
// a date that is not on the calendar among it, is nothing.
std::optional<int64_t> parseTimeSpec(const std::string& text, int64_t now);
std::string formatUtc(int64_t seconds);

} // namespace vorlo::server
