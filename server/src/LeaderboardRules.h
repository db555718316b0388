#pragma once
#include <cstdint>

namespace vorlo::server {

// What a player's record on each board can be. A board is outside input like any upload: a value no
// game can reach is refused rather than ranked.
namespace LeaderboardRules {

constexpr int kBoards = 10;
// The board of the longest jump, in hundredths of a metre: each value comes with the record of its
// jump, played again before it is ranked.
constexpr int kLongestJump = 0;

// Whether the game can report this value to this board (0 to kBoards - 1).
bool validValue(int board, int64_t value);

} // namespace LeaderboardRules

} // namespace vorlo::server
