/*
 * Reads one slot's record from the game manager, giving an empty optional for an unknown slot or
 * when nothing is kept. The reported form builds on value except for experience, so the two agree
 * on when a record exists.
 */
#include "menus/OwnRecords.h"

#include "core/Scores.h"
#include "game/GameManager.h"
#include "game/MiscUtils.h"
#include "platform/GameCenterData.h"

namespace {
// The game length of a slot of the single games or of the five-day sums.
int rounds(int slot) {
    static constexpr int kRounds[] = {1, 2, 5, 10};
    // Offsets 2 and 6 both give 5. A slot below BEST_SINGLE_JUMP would make the index negative, so
    // value rejects it first.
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
        // Bypasses value, whose float cannot hold every integer above 16,777,216.
        return game.get_experience();
    }
    const std::optional<float> record = value(game, slot);
    return record ? std::optional<int>(MiscUtils::toHundredths(*record)) : std::nullopt;
}
