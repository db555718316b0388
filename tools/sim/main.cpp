// vorlo-sim: one jump played by the game's rules alone, printed as JSON.
#include "core/JumpPlayback.h"
#include "core/JumpRecord.h"
#include "core/JumpRecordFile.h"
#include "tools/sim/SimOptions.h"

#include <cstdio>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "vorlo-sim: %s\n%s", error.c_str(), SimOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(SimOptions::usage(), stdout);
        return 0;
    }

    JumpPlayback playback;
    if (!options.replay.empty()) {
        JumpRecord record;
        if (!JumpRecordFile::read(options.replay, record, error)) {
            std::fprintf(stderr, "vorlo-sim: %s\n", error.c_str());
            return 2;
        }
        playback.playRecord(record, options.maxFrames);
    } else {
        const long clock =
            options.clockGiven ? static_cast<long>(options.clock) : static_cast<long>(std::time(nullptr));
        playback.playScript(options.hill, clock, options.input, options.dt, options.maxFrames);
    }
    const std::string json = playback.toJson();
    const bool written =
        std::printf("%s\n", json.c_str()) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        std::perror("vorlo-sim: cannot write the result");
        return 1;
    }
    return 0;
}
