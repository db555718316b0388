#pragma once
#include <cstdint>

namespace vorlo::server {

// What a player's record on each board can be. A board is outside input like any upload: a value no
// game can reach is refused rather than ranked.
namespace LeaderboardRules {

constexpr int kBoards = 10;

// Whether the game can report this value to this board (0 to kBoards - 1).
bool validValue(int board, int64_t value);

} // namespace LeaderboardRules

} // namespace vorlo::server
