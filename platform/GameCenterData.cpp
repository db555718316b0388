#include "platform/GameCenterData.h"

namespace {
const char* const kLeaderboardIds[GameCenterData::SLOT_COUNT] = {
    "vorlo.longest_jump",     "vorlo.experience",      "vorlo.best_single_jump", "vorlo.best_two_rounds",
    "vorlo.best_five_rounds", "vorlo.best_ten_rounds", "vorlo.five_days_single", "vorlo.five_days_two",
    "vorlo.five_days_five",   "vorlo.five_days_ten",
};
} // namespace

const char* GameCenterData::leaderboardId(int slot) {
    return slot >= 0 && slot < SLOT_COUNT ? kLeaderboardIds[slot] : "";
}

void GameCenterData::fetchDataFromGameCenter() {
    for (const char* id : kLeaderboardIds) {
        fetchLeaderboardData(id);
    }
}

// The desktop build has no Java side: the leaderboard service is absent and the call returns at once.
void GameCenterData::fetchLeaderboardData(const char*) {}
