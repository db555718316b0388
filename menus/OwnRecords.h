#pragma once
#include <optional>

class GameManager;

// The player's own records of the ten statistics slots, from the saved progress: the best distance,
// the experience, the best kept day of each game length and its best five consecutive days.
class OwnRecords {
public:
    /// The record in the page's units (metres, experience points, points); none while nothing is
    /// kept.
    static std::optional<float> value(const GameManager& game, int slot);
    /// The record as the game reports it to a leaderboard: hundredths of a metre or of a point,
    /// experience as it is.
    static std::optional<int> reported(const GameManager& game, int slot);
};
