#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorlo::server {

// The ten boards of the players' own records, in the game's order of its statistics slots: the longest
// jump (hundredths of a metre), experience, the best single game of 1, 2, 5 and 10 rounds, and the best
// five consecutive days of the same four lengths (points in hundredths).
struct BoardValue {
    int board = 0;
    int64_t value = 0;
};

struct LeaderboardRow {
    std::string username;
    int64_t value = 0;
};

struct Leaderboard {
    std::vector<LeaderboardRow> rows; // best first; ties by who reached the value first
    int total = 0;                    // players with a value on the board
    int place = -1;                   // the asker's rank from 0, -1 without a value
    int64_t value = 0;                // the asker's best value
};

} // namespace vorlo::server
