#pragma once
#include "platform/GCScore.h"

// The player's own standing in each of the ten leaderboards, one slot each.
class GameCenterData {
public:
    enum Slot {
        LONGEST_JUMP = 0,
        EXPERIENCE = 1,
        BEST_SINGLE_JUMP = 2,
        BEST_TWO_ROUNDS = 3,
        BEST_FIVE_ROUNDS = 4,
        BEST_TEN_ROUNDS = 5,
        FIVE_DAYS_SINGLE_JUMP = 6,
        FIVE_DAYS_TWO_ROUNDS = 7,
        FIVE_DAYS_FIVE_ROUNDS = 8,
        FIVE_DAYS_TEN_ROUNDS = 9,
        SLOT_COUNT = 10,
    };

    /// The configured leaderboard id of a slot.
    static const char* leaderboardId(int slot);
    /// Asks the leaderboard service for the player's data of every slot, in slot order.
    void fetchDataFromGameCenter();
    /// Asks for one leaderboard's data; the answer arrives later, through the bridge.
    void fetchLeaderboardData(const char* leaderboardId);

    GCScore scores[SLOT_COUNT];
};
