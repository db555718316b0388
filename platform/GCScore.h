#pragma once
#include <cstddef>
#include <cstdint>

// The player's standing in one leaderboard, as the leaderboard service reports it.
struct GCScore {
    static constexpr size_t kTextSize = 32;

    /// Copies id, rank, value and formatted value from `other` and marks this record set.
    void set(const GCScore& other);
    /// Copies at most kTextSize - 1 bytes of `text` into `field`, always terminated; a cut never
    /// leaves half a UTF-8 character at the end.
    static void copyText(char (&field)[kTextSize], const char* text);

    char leaderboardId[kTextSize] = {};
    int32_t rank = -999999;
    int64_t value = -999999;
    char formattedValue[kTextSize] = {};
    bool isSet = false;
};
