// SIGTERM (a desktop session logging out, a service manager) and SIGINT (Ctrl+C) end the game like
// the window's close: the last jump is saved first.
#include "engine/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Through the splash, main, classic and new-jump pages to the hill, then one jump: it lands and
// costs 200 energy long before frame 1200, and nothing saves it until the next tap.
constexpr const char* kJump = "10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up "
                              "22:down:100:250 23:up 24:down:240:160 25:up 365:down:240:160 504:up";

TEST(QuitBySignal, TheLastJumpIsSavedBeforeTheGameEnds) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path folder = fs::temp_directory_path() / ("vorlo-signal-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path landed = folder / "landed.png";
        const std::string data = (folder / "data").string();
        const std::string shot = "1200:" + landed.string();
        std::vector<std::string> args = {VORLO_BINARY_DIR "/vorlo",
                                         "--headless",
                                         "--frames",
                                         "100000000",
                                         "--clock",
                                         "1766448000",
                                         "--data-dir",
                                         data,
                                         "--assets",
                                         VORLO_ASSET_DIR,
                                         "--input",
                                         kJump,
                                         "--screenshot",
                                         shot};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        pid_t game = -1;
        ASSERT_EQ(posix_spawn(&game, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        // The screenshot of frame 1200 shows that the jump is over.
        for (int wait = 0; wait < 600 && !fs::exists(landed); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(fs::exists(landed)) << "the game did not reach frame 1200";
        ::kill(game, signal);
        int status = 0;
        for (int wait = 0; wait < 200 && waitpid(game, &status, WNOHANG) == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (waitpid(game, &status, WNOHANG) == 0) {
            ::kill(game, SIGKILL);
            waitpid(game, &status, 0);
            FAIL() << "the game did not end within 10 s of the signal";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        kite::Settings saved;
        saved.open(data);
        // The jump took 200 and the virtual clock has given some back, one a second; the first jump
        // of the day set the reward day.
        const int energy = saved.getInt("STORED_ENERGY", -1);
        EXPECT_TRUE(energy >= 3800 && energy < 4000) << energy;
        EXPECT_EQ(saved.getInt("STORED_LAST_DAY", -1), 1766448000 / 86400);
        fs::remove_all(folder);
    }
}

} // namespace
