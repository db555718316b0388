/*
 * Decodes an uploaded jump record, refuses it unless it is for the XL hill, and plays it through
 * the game's own playback to learn the distance and points. Each step returns a reason when it
 * refuses and nothing when it passes, so an empty optional means success.
 */
#include "ReplayCheck.h"

#include "core/CountedSeed.h"
#include "core/GameRules.h"
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"
#include "core/JumpSiteType.h"
#include "engine/Base64.h"

namespace vorlo::server {

namespace {
// Far more steps than any jump takes to come to a stop.
constexpr int kMaxSteps = 20000;

std::optional<std::string> decodeOnXl(const std::string& base64, ::JumpRecord& record) {
    std::string bytes;
    std::string error;
    if (!kite::base64Decode(base64, bytes) || !::JumpRecord::decode(bytes, record, error)) {
        return "replay is damaged";
    }
    if (record.hill != JUMP_SITE_XL) {
        return "replay is for another hill";
    }
    return std::nullopt;
}

std::optional<std::string> playToTheEnd(const ::JumpRecord& record, ReplayCheck::Played& out) {
    JumpPlayback playback;
    playback.playRecord(record, kMaxSteps);
    // A jump that has not landed once playRecord returns, with kMaxSteps as its limit, is refused,
    // and out stays as it was.
    if (!playback.get_landed()) {
        return "replay does not match";
    }
    const GameRules& rules = playback.get_rules();
    out.distance = rules.get_jump()->get_distance();
    out.points = rules.get_points(0, 0);
    return std::nullopt;
}

} // namespace

std::optional<std::string> ReplayCheck::play(const std::string& base64, const std::string& secret,
                                             int64_t tournament, int jump, Played& out) {
    ::JumpRecord record;
    if (auto refused = decodeOnXl(base64, record)) {
        return refused;
    }
    // Compared before playing, so a record whose seed belongs to another secret, tournament or
    // jump is refused without the cost of a playback.
    if (record.seed != CountedSeed::of(secret, static_cast<int>(tournament), jump)) {
        return "replay seed is not this jump's";
    }
    return playToTheEnd(record, out);
}

std::optional<std::string> ReplayCheck::playFreeJump(const std::string& base64, Played& out) {
    ::JumpRecord record;
    if (auto refused = decodeOnXl(base64, record)) {
        return refused;
    }
    return playToTheEnd(record, out);
}

} // namespace vorlo::server
