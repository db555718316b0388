#pragma once
#include "core/GameRules.h"
#include "core/JumpRecord.h"

// The rules of a one-jump, one-round game set up as a record says: its hill, mode, players, the
// player's state the jump reads, its clock (noon of its day) and its seed. Playing the record's
// touches at their steps then plays the recorded jump again.
class RecordedRules : public GameRules {
public:
    /// Rules at `clock` seconds, not yet set up for any jump.
    explicit RecordedRules(long clock) : clock(clock) {}
    /// Rules set up for the record's jump, with `listener` told of it from the first event on.
    RecordedRules(const JumpRecord& record, CoreListener* listener);
    long now() const override { return clock; }

private:
    long clock;
};
