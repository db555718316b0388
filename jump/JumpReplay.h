#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Types.h"
#include "jump/JumpSiteType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameManager;
namespace kite {
class Scene;
}

// One jump of a one-player, one-round classic game, run frame by frame from scripted touches
// over the game's own scene without a window, with every event it posts and the frame it was
// posted in. Frames run as the game runs them: the script's touches of that frame, then one step
// of the director (the virtual wall clock, actions, timers: the game manager's and the jump's
// ticks among them).
class JumpReplay {
public:
    /// One scripted touch, in design points (origin bottom left).
    struct Touch {
        enum Kind { Down, Move, Up };
        int frame = 0;
        Kind kind = Up;
        kite::Vec2 at;
    };
    /// One posted event; `frame` is -1 for what was posted while the game was prepared.
    struct Event {
        int frame;
        std::string name;
        bool hasData;
        kite::Vec2 data;
    };

    /// Reads items "FRAME:down:X:Y", "FRAME:move:X:Y" and "FRAME:up" separated by white space,
    /// ordered by frame (script order within a frame); false with a message naming the bad item.
    static bool parseScript(const std::string& script, std::vector<Touch>& out, std::string& error);

    /// Listens to every event of the catalogue until destroyed.
    explicit JumpReplay(GameManager* gameManager);
    JumpReplay(const JumpReplay&) = delete;
    JumpReplay& operator=(const JumpReplay&) = delete;
    ~JumpReplay();

    /// Builds the game scene and puts the game on the hill as the launcher starts it: one player,
    /// one round, classic mode, a fresh game. The director runs that scene until this replay ends.
    void prepare(jumpSiteType_Def hill);
    /// Runs frames until the jumper has come to a stop after the touchdown, or `maxFrames`.
    void run(const std::vector<Touch>& script, float dt, int maxFrames);

    /// The outcome as one JSON object.
    std::string toJson() const;
    /// FNV-1a of the jump's state, the result tables, the progress and the events.
    uint64_t stateHash() const;

    int get_frames() const { return frames; }
    const std::vector<Event>& get_events() const { return events; }

private:
    void record(const std::string& name, const void* payload, bool pair);
    void deliver(const Touch& touch);
    bool finished() const;

    GameManager* gameManager;
    std::shared_ptr<kite::Scene> scene;
    std::vector<kite::ListenerId> listeners;
    std::vector<Event> events;
    int frame = -1;
    int frames = 0;
    int takeoffFrame = -1;
    int touchdownFrame = -1;
    float flightAngleAtTouchdown = 0;
    float relativeLandingAngle = 0;
    float styleBeforeMarks = 0;
};
