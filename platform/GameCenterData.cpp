/*
 * Connects the leaderboard slots with the Java side by id: requests go out one per id, and a
 * fetched record finds its slot by comparing its id with the same table. The position of an id in
 * that table is its slot number, so the table and the Slot enum must keep the same order.
 */
#include "platform/GameCenterData.h"

#include "engine/Director.h"
#include "platform/BridgeLog.h"
#include "platform/JavaSide.h"

#include <cstring>

namespace {
// Ids of the ten leaderboards of the leaderboard service, in slot order.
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

void GameCenterData::fetchLeaderboardData(const char* leaderboardId) {
    if (!JavaSide::isEnabled()) {
        return;
    }
    BridgeLog::debug("fetchLeaderboardData()");
    JavaSide::callStatic("fetchLeaderboardData", "(Ljava/lang/String;)V", {leaderboardId});
}

void GameCenterData::setGCScore(const GCScore* score) {
    if (!score || !score->isSet) {
        return;
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (std::strcmp(score->leaderboardId, kLeaderboardIds[slot]) == 0) {
            scores[slot].set(*score);
            return;
        }
    }
}

void GameCenterData::queueGCScore(const GCScore& score) {
    // The lambda carries its own copy of the record, so the caller's may vanish before the next
    // frame; this object is held by pointer only and must still exist then.
    kite::Director::instance().runOnMainThread([this, score] { setGCScore(&score); });
}
