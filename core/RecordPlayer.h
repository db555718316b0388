#pragma once
#include "core/FixedStep.h"
#include "core/JumpRecord.h"
#include "core/RecordedRules.h"

#include <cstddef>
#include <cstdint>

// Plays a record step by step through rules of its own: before each step, the record's items of
// that step act as the player's touches did. The rules of the game that made the record are never
// touched.
class RecordPlayer {
public:
    /// Sets the rules up for the record; `listener` hears everything they say.
    RecordPlayer(const JumpRecord& record, CoreListener* listener);

    /// One step with the record's items of that step.
    void step();
    /// Frame time in seconds (scaled already for slow motion): the whole steps it holds.
    void advance(double seconds);
    /// The jump has come to a stop after its touchdown.
    bool finished() const;

    const GameRules& get_rules() const { return rules; }
    /// Steps played so far.
    uint32_t get_steps() const { return steps; }

private:
    JumpRecord record;
    RecordedRules rules;
    size_t next = 0;
    uint32_t steps = 0;
    FixedStep clock;
};
