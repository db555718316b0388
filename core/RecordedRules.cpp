/*
 * Fixes the clock, loads the record's state into the rules, then sets up the seeded jump and
 * announces it.
 */
#include "core/RecordedRules.h"

namespace {
constexpr long kSecondsPerDay = 86400;
} // namespace

// Day 20000 gives 1728043200 seconds, which Scores::timeToDays turns back into 20000.
RecordedRules::RecordedRules(const JumpRecord& record, CoreListener* listener)
    : clock(static_cast<long>(record.today) * kSecondsPerDay + kSecondsPerDay / 2) {
    set_listener(listener);
    set_hill(static_cast<jumpSiteType_Def>(record.hill));
    set_nrOfPlayers(record.players);
    set_nrOfRounds(1);
    set_gameMode(record.mode);
    set_energy(record.energy);
    set_hillBest(record.hill, record.maxDistance);
    set_lastDay(record.lastDay);
    set_firstGame(record.flags & JumpRecord::kFlagFirstGame);
    set_currentPlayer(0);
    set_round(0);
    setUpJump(record.seed);
    announceJump();
}
