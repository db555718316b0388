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
#include <system_error>
#include <unistd.h>

namespace {

// A fresh, empty data folder for the settings store, removed at the end of the run.
std::string makeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlo-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return "";
    }
    return pattern;
}

} // namespace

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

    const std::string folder = makeDataFolder();
    if (folder.empty()) {
        std::perror("vorlo-sim: cannot create a data folder");
        return 1;
    }
    kite::Files::setWritableDir(folder);
    kite::Settings::instance().open(folder);
    // A command-line tool plays no sound; the jump still asks for its effects.
    kite::Audio::instance().recordOnly();
    // The game manager seeds the random draws from this clock when it is built.
    kite::Clock::setVirtual(options.clockGiven ? options.clock : static_cast<double>(kite::Clock::now()));

    GameManager* gm = GameManager::getInstance();
    gm->gameManagerInit();
    std::string json;
    {
        JumpReplay replay(gm);
        replay.prepare(options.hill);
        replay.run(options.input, options.dt, options.maxFrames);
        json = replay.toJson();
    }
    GameManager::end();
    kite::Settings::instance().flush();

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::fflush(stdout);
    if (dup2(result, STDOUT_FILENO) < 0) {
        std::perror("vorlo-sim: cannot write the result");
        return 1;
    }
    close(result);
    std::printf("%s\n", json.c_str());
    return 0;
}
