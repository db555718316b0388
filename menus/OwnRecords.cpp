#include "menus/OwnRecords.h"

#include "core/GameRules.h"
#include "core/JumpPlayback.h"
#include "core/JumpSiteType.h"
#include "core/Scores.h"
#include "engine/Base64.h"
#include "game/GameManager.h"
#include "game/MiscUtils.h"
#include "game/ReplayArchive.h"
#include "platform/GameCenterData.h"

namespace {
// Far more steps than any jump takes to come to a stop.
constexpr int kMaxSteps = 20000;

// The game length of a slot of the single games or of the five-day sums.
int rounds(int slot) {
    static constexpr int kRounds[] = {1, 2, 5, 10};
    return kRounds[(slot - GameCenterData::BEST_SINGLE_JUMP) % 4];
}
} // namespace

std::optional<float> OwnRecords::value(const GameManager& game, int slot) {
    if (slot == GameCenterData::LONGEST_JUMP) {
        return game.get_maxDistance() > 0 ? std::optional<float>(game.get_maxDistance()) : std::nullopt;
    }
    if (slot == GameCenterData::EXPERIENCE) {
        return static_cast<float>(game.get_experience());
    }
    if (slot < GameCenterData::BEST_SINGLE_JUMP || slot >= GameCenterData::SLOT_COUNT) {
        return std::nullopt;
    }
    const Scores* scores = game.get_scores();
    const float value = slot < GameCenterData::FIVE_DAYS_SINGLE_JUMP ? scores->bestScore(rounds(slot))
                                                                     : scores->bestFiveDays(rounds(slot));
    return value > Scores::kNoScore ? std::optional<float>(value) : std::nullopt;
}

std::optional<int> OwnRecords::reported(const GameManager& game, int slot) {
    if (slot == GameCenterData::EXPERIENCE) {
        return game.get_experience();
    }
    const std::optional<float> record = value(game, slot);
    return record ? std::optional<int>(MiscUtils::toHundredths(*record)) : std::nullopt;
}

std::optional<RecordValue> OwnRecords::longestRecordedJump() {
    JumpRecord record;
    if (!ReplayArchive(ReplayArchive::inDataFolder()).best(JUMP_SITE_XL, record)) {
        return std::nullopt;
    }
    // The distance the server will see: the record played, not the file's name.
    JumpPlayback playback;
    playback.playRecord(record, kMaxSteps);
    if (!playback.get_landed()) {
        return std::nullopt;
    }
    return RecordValue{GameCenterData::LONGEST_JUMP,
                       MiscUtils::toHundredths(playback.get_rules().get_jump()->get_distance()),
                       kite::base64Encode(record.encode())};
}
