#pragma once
#include "core/CoreListener.h"
#include "core/JumpRecord.h"
#include "core/JumpSiteType.h"
#include "engine/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameRules;
class RecordPlayer;
class RecordedRules;

// One jump of a one-player, one-round game played by the rules alone, from a record or from a
// script of touches by frame, with every event the rules post and the frame it was posted in.
class JumpPlayback : private CoreListener {
public:
    /// One scripted touch, in design points (origin bottom left).
    struct Touch {
        enum Kind { Down, Move, Up };
        int frame = 0;
        Kind kind = Up;
        kite::Vec2 at;
    };
    /// One posted event; `frame` is -1 for what was posted while the jump was set up.
    struct Event {
        int frame;
        std::string name;
        bool hasData;
        kite::Vec2 data;
    };

    /// Reads items "FRAME:down:X:Y", "FRAME:move:X:Y" and "FRAME:up" separated by white space,
    /// ordered by frame (script order within a frame); false with a message naming the bad item.
    static bool parseScript(const std::string& script, std::vector<Touch>& out, std::string& error);

    JumpPlayback();
    ~JumpPlayback() override;
    JumpPlayback(const JumpPlayback&) = delete;
    JumpPlayback& operator=(const JumpPlayback&) = delete;

    /// A fresh player's first jump on `hill`, its seed drawn from the shared stream seeded with
    /// `clock` as the game seeds it, played from `script` at frames of `dt` seconds.
    void playScript(jumpSiteType_Def hill, long clock, const std::vector<Touch>& script, float dt,
                    int maxFrames);
    /// The jump of a record, one frame a step; the record's own state and clock.
    void playRecord(const JumpRecord& record, int maxSteps);

    /// The outcome as one JSON object.
    std::string toJson() const;
    /// FNV-1a of the jump's state, the result tables, the progress and the events.
    uint64_t stateHash() const;

    int get_frames() const { return frames; }
    const std::vector<Event>& get_events() const { return events; }
    const GameRules& get_rules() const { return *rules; }
    /// The record the rules made of the jump played (for a script, the game's record of it).
    const JumpRecord& get_record() const;
    bool get_landed() const { return touchdownFrame >= 0; }

private:
    void onCoreEvent(const char* name) override;
    void onCoreEvent(const char* name, kite::Vec2 data) override;
    void onFigurePose(Pose, float) override {}
    void onJumpPhase(int) override {}
    void onDayScoreKept(int, float, float) override {}
    void onJumpRecorded(const JumpRecord&) override {}
    void record(const char* name, bool hasData, kite::Vec2 data);
    bool finished() const;

    std::unique_ptr<RecordedRules> scripted;
    std::unique_ptr<RecordPlayer> player;
    // Whichever of the two is played.
    const GameRules* rules = nullptr;
    std::vector<Event> events;
    int frame = -1;
    int frames = 0;
    int takeoffFrame = -1;
    int touchdownFrame = -1;
    float flightAngleAtTouchdown = 0;
    float relativeLandingAngle = 0;
    float styleBeforeMarks = 0;
};
