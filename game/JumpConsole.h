#pragma once
#include "core/GameRules.h"
#include "core/JumpRecord.h"
#include "game/InstantReplay.h"

// With VORLO_JUMP_LINES=1 in the environment (the browser page sets it), every jump the game
// records is written to standard output as one line `vorlo-jump {JSON}`: the record played by the
// rules alone, with the members vorlo-sim prints, so that a page or a script can compare the
// game's jumps with the simulator's on another machine. A replay writes a line `vorlo-replay {JSON}`
// as each of its rounds comes to a stop: the distance and points it showed and its pace.
class JumpConsole {
public:
    /// Whether the lines are wanted (read once).
    static bool wanted();
    /// Writes the line of `record`, if wanted.
    static void report(const JumpRecord& record);
    /// Writes the line of a replay's round that has come to a stop under `rules`, if wanted.
    static void reportReplay(const GameRules& rules, const InstantReplay::Pace& pace);
};
