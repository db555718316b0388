#include "app/AppDelegate.h"
#include "app/ReplayOption.h"
#include "engine/Application.h"
#include "engine/InstallDirs.h"
#include "online/ServerConfig.h"
#include "online/StartTournament.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    kite::RunOptions options;
    std::string error;
    // The game's server is ours to configure; the rest of the command line is the engine's.
    std::vector<char*> args(argv, argv + argc);
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        version = version || std::string(argv[i]) == "--version";
    }
    if (version) {
        std::printf(
            "vorlo %s\nCode: MIT licence. The game's art and sounds: CC BY 4.0. The Dosis fonts: SIL Open "
            "Font License 1.1.\n",
            VORLO_VERSION);
        return 0;
    }
    if (!ServerConfig::configure(args, error) || !ReplayOption::take(args, error) ||
        !StartTournament::take(args, error) ||
        !kite::Application::parseArgs(static_cast<int>(args.size()), args.data(), options, error)) {
        std::fprintf(stderr, "vorlo: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::printf(
            "usage: vorlo [options]\n%s  --server URL             the game's web server (or VORLO_SERVER)\n"
            "  --replay FILE            opens the game straight into that jump record (replays/ in the data\n"
            "                           folder); Esc ends the program\n"
            "  --tournament ID          the splash leads to the tournaments, that one chosen\n",
            kite::Application::usage());
        return 0;
    }
    // --assets, then VORLO_ASSETS, then the assets beside the program: an installed copy keeps them
    // in ../share/vorlo, a build folder in assets/.
    kite::Application::setDefaultAssetDir(
        kite::InstallDirs::firstFolder(kite::InstallDirs::programDir(), {"../share/vorlo", "assets"}));
    AppDelegate app;
    return kite::Application::instance().run(app, options);
}
