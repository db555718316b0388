#pragma once
#include "menus/RecordValue.h"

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
    /// The longest-jump board's value as the server ranks it: the best clean jump kept on the XL
    /// hill, in hundredths of a metre, with its record, which the server plays again. None while no
    /// such record is kept.
    static std::optional<RecordValue> longestRecordedJump();
};
