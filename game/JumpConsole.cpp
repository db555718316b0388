/*
 * Prints a jump or a replay as one tagged JSON line on standard output when the environment asks
 * for it. A jump is played afresh from its record, while a replay's line is read from the rules
 * that have just played it.
 */
#include "game/JumpConsole.h"

#include "core/JumpPlayback.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// vorlo-sim's default bound, so that the two print the same for the same record.
constexpr int kMaxSteps = 6000;
} // namespace

bool JumpConsole::wanted() {
    static const bool on = [] {
        // Only the exact text "1" switches the lines on; "true" or an unset variable leaves them
        // off.
        const char* value = std::getenv("VORLO_JUMP_LINES");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return on;
}

void JumpConsole::report(const JumpRecord& record) {
    if (!wanted()) {
        return;
    }
    JumpPlayback playback;
    playback.playRecord(record, kMaxSteps);
    std::printf("vorlo-jump %s\n", playback.toJson().c_str());
    // Flushed at once, since output to a pipe may otherwise sit in the buffer.
    std::fflush(stdout);
}

void JumpConsole::reportReplay(const GameRules& rules, const InstantReplay::Pace& pace) {
    if (!wanted()) {
        return;
    }
    const int player = rules.get_currentPlayer();
    const int round = rules.get_round();
    // Nine significant digits are enough to tell any two floats apart.
    std::printf("vorlo-replay {\"distance\":%.9g,\"points\":%.9g,\"steps\":%u,\"seconds\":%.4f,"
                "\"slowSteps\":%u,\"slowSeconds\":%.4f}\n",
                static_cast<double>(rules.get_jump()->get_distance()),
                static_cast<double>(rules.get_points(player, round)), pace.steps, pace.seconds,
                pace.slowSteps, pace.slowSeconds);
    std::fflush(stdout);
}
