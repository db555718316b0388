// vorlo-sim: one jump played by the game's rules alone, printed as JSON.
#include "tools/sim/SimBatch.h"
#include "tools/sim/SimJob.h"
#include "tools/sim/SimOptions.h"

#include <cstdio>
#include <string>

// The exit code is 0 for a jump played or help shown, 2 for options or a record that were refused,
// and 1 for a failed output; a batch uses the same codes.
int main(int argc, char** argv) {
    SimOptions options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "vorlo-sim: %s\n%s", error.c_str(), SimOptions::usage());
        return 2;
    }
    // Asked before batch, so --batch --help prints the text and reads no input.
    if (options.help) {
        std::fputs(SimOptions::usage(), stdout);
        return 0;
    }

    if (options.batch) {
        return SimBatch::run(stdin, stdout, options.threads);
    }
    std::string json;
    if (!SimJob::play(options, json, error)) {
        std::fprintf(stderr, "vorlo-sim: %s\n", error.c_str());
        return 2;
    }
    // printf may only fill the buffer, so the flush is what shows a full disk or a closed output.
    const bool written =
        std::printf("%s\n", json.c_str()) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        std::perror("vorlo-sim: cannot write the result");
        return 1;
    }
    return 0;
}
