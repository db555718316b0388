// vorlo-sim: one jump over the game's own code, without a window, printed as JSON.
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "jump/JumpReplay.h"
#include "tools/sim/SimOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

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

    // The game prints its own lines (the sponsor choice) to standard output; they go to standard
    // error here, so that standard output holds the one JSON object.
    std::fflush(stdout);
    const int result = dup(STDOUT_FILENO);
    if (result < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::perror("vorlo-sim: cannot set up the output");
        return 1;
    }

    // Every run starts from no progress and leaves none behind; the folder the game would write its
    // share picture into is the temporary one, never the player's data folder.
    kite::Files::setWritableDir(std::filesystem::temp_directory_path().string());
    kite::Settings::instance().openInMemory();
    // A command-line tool plays no sound; the jump still asks for its effects.
    kite::Audio::instance().recordOnly();
    // The game manager seeds the random draws from this clock when it is built.
    kite::Clock::setVirtual(options.clockGiven ? options.clock : static_cast<double>(kite::Clock::now()));

    GameManager* gm = GameManager::getInstance();
    gm->gameManagerInit();
    JumpReplay replay(gm);
    replay.prepare(options.hill);
    replay.run(options.input, options.dt, options.maxFrames);
    const std::string json = replay.toJson();

    std::fflush(stdout);
    if (dup2(result, STDOUT_FILENO) < 0) {
        std::perror("vorlo-sim: cannot write the result");
        return 1;
    }
    close(result);
    const bool written =
        std::printf("%s\n", json.c_str()) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written) {
        std::perror("vorlo-sim: cannot write the result");
    }
    // The scene, the game manager and the engine's caches go with the process: taking some 300
    // nodes apart one by one would cost a good part of the run and leave nothing behind either way.
    std::_Exit(written ? 0 : 1);
}
