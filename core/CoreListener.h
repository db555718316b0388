#pragma once
#include "core/CorePair.h"

class JumpRecord;

// What the rules tell whoever shows them. Every call comes from inside a step of the rules or one
// of their entry points (a touch, a new game, a new jump); a listener may read the rules' state
// but must not change it from here.
class CoreListener {
public:
    /// The figure's poses the jump decides; the presentation picks the pictures.
    enum class Pose { Sitting, Start, Flying, Land, Telemark, SitFall, BackFall, FaceFall, End };

    virtual ~CoreListener() = default;
    /// A named event of GameEvents without data.
    virtual void onCoreEvent(const char* name) = 0;
    /// A named event that carries two numbers (what they mean is the event's).
    virtual void onCoreEvent(const char* name, CorePair data) = 0;
    /// The figure takes a new pose; `angle` is the landing angle for the falls, else 0.
    virtual void onFigurePose(Pose pose, float angle) = 0;
    /// The jump's phase changed (0 idle ... 5 stopping).
    virtual void onJumpPhase(int phase) = 0;
    /// A one-player game ended with a best-of-day score for `rounds` rounds; `fiveDays` is the sum
    /// of the last five days.
    virtual void onDayScoreKept(int rounds, float score, float fiveDays) = 0;
    /// The jump's record is complete (at its touchdown; nothing after it changes the jump).
    virtual void onJumpRecorded(const JumpRecord& record) = 0;
};
