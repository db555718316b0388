/*
 * Plays a recorded jump with a RecordPlayer of its own and passes what those rules report to the
 * JumpView and the shared event dispatcher. Named events go through a fixed list first; poses and
 * phases pass unfiltered. The owner calls advance once a frame until it returns false. The
 * object's lifetime brackets the use of the shared random stream, which is copied at construction
 * and put back at destruction.
 */
#include "game/InstantReplay.h"

#include "engine/EventDispatcher.h"
#include "game/JumpConsole.h"
#include "game/JumpView.h"
#include "platform/GameEvents.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// What a replay shows: the jump's own events. Progress, rewards, the game's flow, tournaments and
// the tutorial's texts are the live game's and stay unheard.
constexpr const char* kShown[] = {
    GameEvents::EVENT_JUMP_START,
    GameEvents::EVENT_ZOOM_OUT,
    GameEvents::EVENT_JUMP_JUMP,
    GameEvents::EVENT_JUMP_PHASE_LANDING,
    GameEvents::EVENT_TOO_EARLY_FOR_LANDING,
    GameEvents::EVENT_JUMP_IDLE,
    GameEvents::EVENT_HIDE_STANDINGS,
    GameEvents::EVENT_JUMP_PHASE_IDLE,
    GameEvents::EVENT_JUMP_PHASE_INIT,
    GameEvents::EVENT_JUMP_STATUS_RAMP,
    GameEvents::EVENT_COMMENT_TIMING,
    GameEvents::EVENT_TOO_EARLY_FOR_JUMP,
    GameEvents::EVENT_JUMP_STATUS_AIR,
    GameEvents::EVENT_JUMP_PHASE_FLYING,
    GameEvents::EVENT_JUMP_100M,
    GameEvents::EVENT_JUMP_200M,
    GameEvents::EVENT_JUMP_240M,
    GameEvents::EVENT_UPDATE_DISTANCE,
    GameEvents::EVENT_JUMP_TOUCHDOWN,
    GameEvents::EVENT_JUMP_STATUS_LAND_OK,
    GameEvents::EVENT_JUMP_STATUS_LAND_FAILED,
    GameEvents::EVENT_JUMP_TELEMARK,
    GameEvents::EVENT_SHOW_STANDINGS,
    GameEvents::EVENT_ZOOM_IN,
};

} // namespace

InstantReplay::InstantReplay(const JumpRecord& record, JumpView& shower) : presenter(shower) {
    // seed48 hands back the state it replaces: put it straight back and keep a copy.
    unsigned short probe[3] = {};
    std::memcpy(sharedStream, seed48(probe), sizeof sharedStream);
    seed48(sharedStream);
    // Made last, so that the stream is copied before the replay's rules can touch it. The cast is
    // needed because CoreListener is a private base, which make_unique could not convert to.
    player = std::make_unique<RecordPlayer>(record, static_cast<CoreListener*>(this));
}

InstantReplay::~InstantReplay() {
    seed48(sharedStream);
}

bool InstantReplay::shown(const char* name) {
    // Compares the text, not the pointers, so a name held at another address still matches.
    const std::string_view n = name;
    for (const char* s : kShown) {
        if (n == s) {
            return true;
        }
    }
    return false;
}

void InstantReplay::onCoreEvent(const char* name) {
    if (!shown(name)) {
        return;
    }
    presenter.onCoreEvent(name);
    kite::EventDispatcher::instance().post(name);
}

void InstantReplay::onCoreEvent(const char* name, kite::Vec2 data) {
    if (shown(name)) {
        // Points at this call's own copy of the data, which is gone once the call returns.
        kite::EventDispatcher::instance().post(name, &data);
    }
}

void InstantReplay::onFigurePose(Pose pose, float angle) {
    presenter.onFigurePose(pose, angle);
}

void InstantReplay::onJumpPhase(int phase) {
    presenter.onJumpPhase(phase);
}

// The frame that finishes the jump still returns true, and the hold starts with the next one. It
// counts unslowed time: frames of 0.5 s give true, true, then false as held reaches 1.5.
bool InstantReplay::advance(float dt) {
    if (player->finished()) {
        held += dt;
        return held < kHoldSeconds;
    }
    const uint32_t before = player->get_steps();
    // Only the rules get the slowed time; the pace counts the full frame. A slow frame of 0.016 s
    // advances the jump by 0.004 s.
    player->advance(slow ? dt * kSlowMotion : dt);
    pace.steps = player->get_steps();
    pace.seconds += dt;
    if (slow) {
        pace.slowSteps += pace.steps - before;
        pace.slowSeconds += dt;
    }
    // Reached once at most, since later calls return at the top.
    if (player->finished()) {
        JumpConsole::reportReplay(player->get_rules(), pace);
    }
    return true;
}
