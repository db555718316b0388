#pragma once
#include <cstdint>
#include <ctime>
#include <optional>

// A wall-clock time: whole seconds since 1970-01-01 UTC with its broken-down local time.
class DateTime {
public:
    /// The current time of the game's clock.
    DateTime();
    /// The time for those seconds; empty when the local calendar cannot hold it.
    static std::optional<DateTime> fromSeconds(int64_t seconds);

    int64_t seconds() const { return _seconds; }
    /// Broken-down local time (tm_year from 1900, tm_mon from 0).
    const std::tm& local() const { return _local; }

private:
    DateTime(int64_t seconds, const std::tm& local) : _seconds(seconds), _local(local) {}
    int64_t _seconds = 0;
    std::tm _local{};
};
