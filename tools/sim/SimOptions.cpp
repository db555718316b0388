/*
 * Reads the options of a run from an argument list, which is either the real command line or the
 * words of one batch line. parse goes through the arguments once, checks each value before it
 * stores it, and stops at the first error with a message. Combinations that exclude each other are
 * judged after the loop, so the order of the arguments does not matter. Options that are not given
 * keep the defaults of the struct, so each parse needs a fresh SimOptions.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

// Plain decimal numbers only, as the game reads its options: no spaces, no sign "+", no hex.
bool toDouble(const char* text, double& out) {
    // The number must reach the end of the text, so "5x" and an empty text fail. from_chars also
    // reads "inf" and "nan", which isfinite turns away, and it does not depend on the locale.
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && stop == end && std::isfinite(out);
}

bool toInt(const char* text, long low, long high, long& out) {
    // A number too large for long fails through ec. One that is merely out of range has already
    // been written to out when false is returned, so callers use out only after true.
    const char* end = text + std::strlen(text);
    auto [stop, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && stop == end && out >= low && out <= high;
}

} // namespace

const char* SimOptions::usage() {
    // The defaults and ranges told here are plain text: they have to be changed together with the
    // struct's initial values and the checks in parse.
    return "usage: vorlo-sim [--hill TYPE] [--clock EPOCH] [--dt S] [--input SCRIPT] [--max-frames N]\n"
           "       vorlo-sim --replay FILE [--max-frames N]\n"
           "       vorlo-sim --batch [-j N] < JUMPS\n"
           "  --hill TYPE      hill type 0 (XL, default), 1 (M), 2 (S), 3 (XS) or 4 (L)\n"
           "  --clock EPOCH    wall clock at the start, seconds since 1970 up to 2147483647 (default: now);\n"
           "                   also the seed\n"
           "  --dt S           frame time in seconds, from 0.001 to 1 (default 1/60)\n"
           "  --input SCRIPT   touches FRAME:down:X:Y, FRAME:move:X:Y, FRAME:up (design points), delivered\n"
           "                   before that frame's tick; frame 0 is the first frame and the script holds\n"
           "                   the start tap, e.g. \"0:down:240:160 1:up 341:down:240:160 480:up\"\n"
           "  --max-frames N   frames to run at most (default 6000)\n"
           "  --replay FILE    plays the jump record FILE (replays/last.replay in the game's data folder),\n"
           "                   one frame a step of 1/60 s; a damaged or foreign file gives exit code 2\n"
           "  --batch          one jump's options a line on standard input (as above, quoted with \"...\"),\n"
           "                   one JSON line out for each in order, all in this process; a line that\n"
           "                   cannot be played gives {\"line\":N,\"error\":...} and exit code 2\n"
           "  -j N             with --batch: N threads (1 to 256, default 1)\n"
           "Runs one jump of a one-player classic game by the game's rules alone and prints the outcome\n"
           "as one JSON object. The rules step at 1/60 s whatever --dt is: a touch of frame N falls in the\n"
           "step that holds the time N * dt.\n";
}

bool SimOptions::parse(int argc, char** argv, std::string& error) {
    // Remembers that an option describing a scripted jump was given. The values cannot tell:
    // --hill 0 leaves the same hill as no --hill at all.
    bool scripted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after --help, so a bad argument behind it is still an error.
            help = true;
            continue;
        }
        if (arg == "--batch") {
            batch = true;
            continue;
        }
        if (arg == "-j") {
            long n = 0;
            if (i + 1 >= argc || !toInt(argv[i + 1], 1, 256, n)) {
                error = "-j takes a number of threads from 1 to 256";
                return false;
            }
            threads = static_cast<int>(n);
            ++i;
            continue;
        }
        // Past this check the argument is one of six options that take a value. A new one needs
        // its name here and a branch of its own below, or the last else would read it as
        // --max-frames.
        if (arg != "--hill" && arg != "--clock" && arg != "--dt" && arg != "--input" &&
            arg != "--max-frames" && arg != "--replay") {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
        if (i + 1 >= argc) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: in "--hill --dt" the
        // hill is "--dt", which toInt then refuses.
        const char* value = argv[++i];
        long n = 0;
        double d = 0;
        if (arg == "--hill") {
            // The bound follows JUMP_SITE_COUNT, while the 4 in the message is written by hand.
            if (!toInt(value, 0, JUMP_SITE_COUNT - 1, n)) {
                error = "--hill takes a hill type from 0 to 4, not \"" + std::string(value) + "\"";
                return false;
            }
            hill = static_cast<jumpSiteType_Def>(n);
        } else if (arg == "--clock") {
            // The game keeps wall-clock seconds in an int.
            if (!toDouble(value, d) || d < 0 || d > 2147483647) {
                error = "--clock takes seconds since 1970, not \"" + std::string(value) + "\"";
                return false;
            }
            clock = d;
            clockGiven = true;
        } else if (arg == "--dt") {
            // A shorter frame moves nothing (below 1e-45 it rounds to 0 in single precision).
            if (!toDouble(value, d) || d < 0.001 || d > 1) {
                error = "--dt takes a frame time from 0.001 to 1 second, not \"" + std::string(value) + "\"";
                return false;
            }
            // The range was checked in double precision; only the accepted value is narrowed to
            // float.
            dt = static_cast<float>(d);
        } else if (arg == "--replay") {
            // SimJob::play takes an empty path to mean that no record was given, so it would play
            // a script instead of reporting the mistake.
            if (!*value) {
                error = "--replay takes the path of a jump record";
                return false;
            }
            replay = value;
        } else if (arg == "--input") {
            scripted = true;
            if (!JumpPlayback::parseScript(value, input, error)) {
                error = "--input: " + error;
                return false;
            }
        } else {
            // Only --max-frames is left here. It does not count as scripted, because it limits a
            // replayed record as well.
            if (!toInt(value, 1, 10000000, n)) {
                error = "--max-frames takes a number of frames from 1 to 10000000, not \"" +
                        std::string(value) + "\"";
                return false;
            }
            maxFrames = static_cast<int>(n);
        }
        if (arg == "--hill" || arg == "--clock" || arg == "--dt") {
            scripted = true;
        }
    }
    // Comes before the replay check, so --batch with both --replay and --hill gets the message
    // about --batch.
    if (batch && (scripted || !replay.empty())) {
        error = "--batch reads its jumps from standard input: it takes no jump's options itself";
        return false;
    }
    if (!replay.empty() && scripted) {
        error = "--replay plays a record as it was recorded: it takes no --hill, --clock, --dt or --input";
        return false;
    }
    return true;
}
