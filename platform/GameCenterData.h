#pragma once
#include "platform/GCScore.h"

// The player's own standing in each of the ten leaderboards, one slot each. The slots are read and
// written on the main thread only; records fetched on other threads go through queueGCScore.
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

    /// The configured leaderboard id of a slot ("" for no slot).
    static const char* leaderboardId(int slot);
    /// Asks the leaderboard service for the player's data of every slot, in slot order.
    void fetchDataFromGameCenter();
    /// Asks for one leaderboard's data; the answer arrives later, through the bridge.
    void fetchLeaderboardData(const char* leaderboardId);
    /// Stores a fetched record in the slot of its leaderboard id; a null record, one not set or one
    /// of an unknown id is dropped.
    void setGCScore(const GCScore* score);
    /// From any thread: stores the record with setGCScore on the main thread, at the start of the
    /// next frame.
    void queueGCScore(const GCScore& score);

    GCScore scores[SLOT_COUNT];
};
