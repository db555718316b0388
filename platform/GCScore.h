#pragma once
#include <cstdint>

// The player's standing in one leaderboard, as the leaderboard service reports it.
struct GCScore {
    char leaderboardId[32] = {};
    int32_t rank = -999999;
    int64_t value = -999999;
    char formattedValue[32] = {};
    bool set = false;
};
