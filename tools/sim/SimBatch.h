#pragma once
#include <cstdio>

// vorlo-sim --batch: one jump's options a line on the input (as on the command line, or
// `--replay FILE`), one JSON line out for each, in the input's order, played by `threads` threads
// in one process. A line that cannot be played gives {"line":N,"error":"..."} in its place.
class SimBatch {
public:
    /// Plays every line; the exit code: 0, or 2 if any line was refused, 1 if the output failed.
    static int run(std::FILE* in, std::FILE* out, int threads);
};
