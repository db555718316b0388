#pragma once
#include "core/JumpPlayback.h"
#include "core/JumpSiteType.h"

#include <string>
#include <vector>

// The command line of vorlo-sim.
struct SimOptions {
    jumpSiteType_Def hill = JUMP_SITE_XL;
    /// The wall clock at the start, seconds since 1970; also the seed of the random draws.
    double clock = 0;
    bool clockGiven = false;
    float dt = 1.0f / 60;
    std::vector<JumpPlayback::Touch> input;
    /// A jump record to play instead of a script.
    std::string replay;
    int maxFrames = 6000;
    bool help = false;
    /// --batch: jumps a line from standard input; `threads` of them at a time (-j N).
    bool batch = false;
    int threads = 1;

    /// Reads the arguments; false with a message for the user.
    bool parse(int argc, char** argv, std::string& error);
    /// The usage text.
    static const char* usage();
};
