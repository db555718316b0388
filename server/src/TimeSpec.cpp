/*
 * Turns the time notations of the admin command line into epoch seconds, and epoch seconds into
 * UTC text. The forms are tried in turn, and text that fits none gives nothing.
 */
#include "TimeSpec.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace vorlo::server {

namespace {
std::optional<int64_t> wholeNumber(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so "12x" fails the end check;
    // overflow sets ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}
} // namespace

std::optional<int64_t> parseTimeSpec(const std::string& text, int64_t now) {
    if (auto v = wholeNumber(text)) {
        return v;
    }
    if (text == "now") {
        return now;
    }
    // The shortest offset, such as "now+7d", has 6 characters; the amount is what lies between the
    // sign and the unit.
    if (text.size() > 5 && text.rfind("now", 0) == 0 && (text[3] == '+' || text[3] == '-')) {
        char unit = text.back();
        int64_t scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
        auto amount = wholeNumber(text.substr(4, text.size() - 5));
        // wholeNumber accepts a minus sign, so "now+-7d" has to be refused here.
        if (scale == 0 || !amount || *amount < 0) {
            return std::nullopt;
        }
        return text[3] == '+' ? now + *amount * scale : now - *amount * scale;
    }
    std::tm tm{};
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                        &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &tail);
    if (n == 7 && tail == 'Z' && text.size() == 20) {
        // struct tm counts years from 1900 and months from 0: 2026-01 becomes 126 and 0.
        tm.tm_year -= 1900;
        tm.tm_mon -= 1;
        return static_cast<int64_t>(timegm(&tm));
    }
    return std::nullopt;
}

std::string formatUtc(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return out;
}

} // namespace vorlo::server
