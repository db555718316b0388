#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

namespace kite {

class IntervalAction;
class Node;

/// Something that changes a node over time. Actions are owned by the node that runs them.
///
/// `step` advances the action by dt seconds and returns the part of dt it did not use (0 while it
/// runs). Containers hand that leftover to the next action, so a 1 s delay followed by a 0.5 s fade
/// ends exactly 1.5 s after the start whatever the frame time.
class Action {
public:
    using Ptr = std::shared_ptr<Action>;
    virtual ~Action() = default;
    /// Binds the action to its node and resets its clock.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the unused rest of dt.
    virtual double step(double dt) = 0;
    /// Whether the action has finished.
    virtual bool isDone() const = 0;
    /// Full length in seconds (0 for instant actions, infinite for endless ones).
    virtual double getDuration() const = 0;
    /// A fresh copy, not started.
    virtual Ptr clone() const = 0;
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    Node* getTarget() const { return _target; }
    /// Marks the action stopped (its node calls this when it stops or drops the action); a container
    /// stopped in the middle of a step runs none of its remaining children.
    virtual void markStopped() { _stopped = true; }
    /// Whether the action was stopped since it was last started.
    bool isStopped() const { return _stopped; }
    /// The interval action whose step this action's next step is, as long as that one's step only
    /// moves its clock and does not end it: the action itself, or the running part of a sequence or
    /// repeat; null where a step does more (actions side by side, instant ones).
    virtual IntervalAction* runningInterval() { return nullptr; }

protected:
    Node* _target = nullptr;
    int _tag = -1;
    bool _stopped = false;
};

/// An action that runs for a fixed time and maps elapsed time to a progress 0..1.
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration);
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    double getDuration() const override { return _duration; }
    IntervalAction* runningInterval() override { return this; }
    /// Applies the progress t in [0, 1].
    virtual void update(double t) = 0;
    /// Advances the action by dt seconds as `step` would when that changes nothing but its clock,
    /// and returns true; false (nothing changed) if it must `step`. Inline for the director's loop
    /// over a crowd's slow animations.
    bool stepQuietly(double dt) {
        const double elapsed = _elapsed + dt;
        if (_done || elapsed + kTimeSlack >= _duration) {
            return false;
        }
        const double t = elapsed / _duration;
        if (!(t >= _quietFrom && t < _quietUntil)) {
            return false;
        }
        _elapsed = elapsed;
        return true;
    }
    /// How many frames of dt seconds in a row, after one that `stepQuietly` took, it would take as
    /// well, at most `most`; a frame or two fewer near the end of that range.
    int quietFrames(double dt, int most) const {
        if (_done || !(dt > 0)) {
            return 0;
        }
        // The clock only grows, so the range is left once, at its end or the action's. Summed frame
        // times drift from a multiple of dt by far less than a frame (the clock would have to run
        // for years), so two frames short of that bound stay below it.
        const double bound = std::min(_quietUntil * _duration, _duration - kTimeSlack);
        const double room = (bound - _elapsed) / dt - 2;
        if (!(room > 0)) {
            return 0;
        }
        return room >= most ? most : static_cast<int>(room);
    }
    /// Moves the clock on as that many quiet steps of dt seconds would.
    void passQuietFrames(double dt, uint64_t frames) {
        for (uint64_t i = 0; i < frames; ++i) {
            _elapsed = _elapsed + dt;
        }
    }
    /// Summed frame times, and durations given as float, miss exact values by a little; an action
    /// this close to its end is done, so a 0.3 s action at 1/60 s ends on frame 18, not 19.
    static constexpr double kTimeSlack = 1e-6;

protected:
    /// Called once by `start`, after the target is bound: capture starting values here.
    virtual void onStart() {}
    /// A range of progress [from, until) over which `update` would change nothing, so that `step`
    /// need not call it; empty unless a subclass knows one.
    void setQuiet(double from, double until) {
        _quietFrom = from;
        _quietUntil = until;
    }
    double _duration;
    double _elapsed = 0;
    bool _done = false;

private:
    double _quietFrom = 1;
    double _quietUntil = 0;
};

} // namespace kite
