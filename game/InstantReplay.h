#pragma once
#include "core/CoreListener.h"
#include "core/RecordPlayer.h"

#include <cstdint>
#include <memory>

class JumpView;

// The last jump played again from its record over the real scene: its own rules play the record
// and what they say reaches the figure, the view, the sounds and the HUD as the live jump's does,
// but nothing of the game's flow or progress hears it. Slow motion, at a quarter of the speed,
// while the finger (or Space) is held. The game's shared random stream is put back as it was when
// the replay ends, so the game after a replay is the game without it.
class InstantReplay : private CoreListener {
public:
    /// A replay held this long on its last picture ends by itself.
    static constexpr double kHoldSeconds = 1.5;
    static constexpr double kSlowMotion = 0.25;
    /// How a round of the replay went up to the jump's stop: its steps and frame seconds, and the
    /// part of them played in slow motion.
    struct Pace {
        uint32_t steps = 0;
        double seconds = 0;
        uint32_t slowSteps = 0;
        double slowSeconds = 0;
    };

    InstantReplay(const JumpRecord& record, JumpView& presenter);
    ~InstantReplay() override;
    InstantReplay(const InstantReplay&) = delete;
    InstantReplay& operator=(const InstantReplay&) = delete;

    /// One frame of `dt` seconds; false once the replay is over.
    bool advance(float dt);
    void set_slow(bool on) { slow = on; }
    bool get_slow() const { return slow; }
    const Jump* get_jump() const { return player->get_rules().get_jump(); }

private:
    void onCoreEvent(const char* name) override;
    void onCoreEvent(const char* name, kite::Vec2 data) override;
    void onFigurePose(Pose pose, float angle) override;
    void onJumpPhase(int phase) override;
    void onDayScoreKept(int, float, float) override {}
    void onJumpRecorded(const JumpRecord&) override {}
    static bool shown(const char* name);

    JumpView& presenter;
    unsigned short sharedStream[3] = {};
    std::unique_ptr<RecordPlayer> player;
    bool slow = false;
    double held = 0;
    Pace pace;
};
