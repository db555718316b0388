/*
 * Turns admin-supplied text into epoch seconds and prints epoch seconds as UTC text. parseTimeSpec
 * tries a plain number, then "now" with or without an offset, then a calendar date, and the first
 * form that matches decides the result. The helpers report failure as an empty optional, so bad
 * text never throws here.
 */
#include "TimeSpec.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace vorlo::server {

namespace {

// Times the admin takes lie from 1970-01-01T00:00:00Z to 9999-12-31T23:59:59Z.
constexpr int64_t kLatest = 253402300799;

std::optional<int64_t> wholeNumber(const std::string& s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "12x"; a number too large for int64_t sets ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> inRange(int64_t t) {
    return t >= 0 && t <= kLatest ? std::optional(t) : std::nullopt;
}

// A UTC calendar time as written, seconds 0 to 59, or nothing.
std::optional<int64_t> calendarTime(const std::string& text) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    auto field = [&](size_t at, size_t width) { return wholeNumber(text.substr(at, width)); };
    auto year = field(0, 4), month = field(5, 2), day = field(8, 2);
    auto hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < 1970 || *month < 1 || *month > 12 ||
        *day < 1 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month was checked above, so the index stays inside the table: 2026-02-29 fails as 29 >
    // 28, while 2028-02-29 passes.
    if (*day > days[*month - 1]) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = static_cast<int>(*year) - 1900;
    tm.tm_mon = static_cast<int>(*month) - 1;
    tm.tm_mday = static_cast<int>(*day);
    tm.tm_hour = static_cast<int>(*hour);
    tm.tm_min = static_cast<int>(*minute);
    tm.tm_sec = static_cast<int>(*second);
    // timegm reads the fields as UTC; mktime would shift the result by the server's time zone.
    return static_cast<int64_t>(timegm(&tm));
}

} // namespace

std::optional<int64_t> parseTimeSpec(const std::string& text, int64_t now) {
    if (auto v = wholeNumber(text)) {
        return inRange(*v);
    }
    if (text == "now") {
        return now;
    }
    if (text.size() > 5 && text.rfind("now", 0) == 0 && (text[3] == '+' || text[3] == '-')) {
        char unit = text.back();
        // Scale 0 marks an unknown unit and must be tested before the division by scale below.
        int64_t scale = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
        // For "now+7d" this takes the one character "7", giving now + 7 * 86400 = now + 604800.
        auto amount = wholeNumber(text.substr(4, text.size() - 5));
        // Past the year 9999 either way, so also no overflow in what follows.
        if (scale == 0 || !amount || *amount < 0 || *amount > kLatest / scale) {
            return std::nullopt;
        }
        return inRange(text[3] == '+' ? now + *amount * scale : now - *amount * scale);
    }
    if (auto t = calendarTime(text)) {
        return inRange(*t);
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
