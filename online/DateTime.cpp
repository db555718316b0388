/*
 * Pairs seconds with their local calendar fields, both made in fromSeconds.
 */
#include "online/DateTime.h"

#include "engine/Clock.h"

DateTime::DateTime() {
    // The clock's own time always has a calendar date.
    *this = fromSeconds(kite::Clock::now()).value_or(DateTime(0, std::tm{}));
}

std::optional<DateTime> DateTime::fromSeconds(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    // A time_t narrower than 64 bits would alter the value, which the conversion back reveals.
    if (static_cast<int64_t>(t) != seconds) {
        return std::nullopt;
    }
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return std::nullopt;
    }
    return DateTime(seconds, local);
}
