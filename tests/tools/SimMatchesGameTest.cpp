// vorlo-sim predicts the jump the game plays: the same clock and the same touches give the same
// distance, marks and points in the headless game and in the simulator.
#include "CommandRun.h"
#include "app/AppDelegate.h"
#include "app/GameEvents.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/GameManager.h"
#include "core/Jump.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kClock = 1766448000;

struct Outcome {
    float distance = 0;
    std::array<float, 5> marks{};
    float points = 0;
};

// One touch script in the simulator's frames (frame 0 is the first after the game is ready).
struct Item {
    int frame;
    const char* rest;
};

std::string script(const std::vector<Item>& items, int shift) {
    std::ostringstream out;
    for (const Item& item : items) {
        out << item.frame + shift << ":" << item.rest << " ";
    }
    return out.str();
}

class SimMatchesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("vorlo-sim-vs-game-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs the headless game from its launch on a fresh data folder; `resetFrame` is set to the
    // frame of the latest reset of the jump.
    Outcome playGame(const std::string& input, int frames, int* lastReset) {
        std::filesystem::remove_all(folder);
        kite::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.clock = kClock;
        options.input = input;
        options.dataDir = folder.string();
        options.assetDir = VORLO_ASSET_DIR;
        int resetFrame = -1;
        kite::EventDispatcher::instance().reset();
        kite::EventDispatcher::instance().addListener(
            GameEvents::EVENT_JUMP_PHASE_IDLE, [&](kite::CustomEvent&) {
                resetFrame = static_cast<int>(kite::Director::instance().getFrameCount());
            });
        AppDelegate app;
        EXPECT_EQ(kite::Application::instance().run(app, options), 0);
        Outcome out;
        GameManager* gm = GameManager::getInstance();
        const Jump* jump = gm->get_jump();
        out.distance = jump->get_distance();
        for (int i = 0; i < 5; ++i) {
            out.marks[i] = jump->get_styleMarks()[i];
        }
        out.points = gm->get_points(gm->get_currentPlayer(), gm->get_round());
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        if (lastReset) {
            *lastReset = resetFrame;
        }
        return out;
    }

    // Runs vorlo-sim and reads its JSON line.
    Outcome runSim(const std::string& input) {
        const std::string command = std::string(VORLO_BINARY_DIR "/tools/vorlo-sim --clock ") +
                                    std::to_string(static_cast<long>(kClock)) + " --input '" + input +
                                    "' 2>/dev/null";
        const CommandRun sim = runCommand(command);
        const std::string& json = sim.output;
        EXPECT_EQ(sim.exitCode, 0) << json;
        Outcome out;
        auto number = [&json](const std::string& key, size_t from = 0) {
            size_t at = json.find("\"" + key + "\":", from);
            EXPECT_NE(at, std::string::npos) << key << " in " << json;
            return at == std::string::npos ? std::string::npos : at + key.size() + 3;
        };
        out.distance = std::strtof(json.c_str() + number("distance"), nullptr);
        out.points = std::strtof(json.c_str() + number("points"), nullptr);
        char* p = const_cast<char*>(json.c_str()) + number("styleMarks") + 1;
        for (int i = 0; i < 5; ++i) {
            out.marks[i] = std::strtof(p, &p);
            ++p;
        }
        return out;
    }

    std::filesystem::path folder;
};

} // namespace

TEST_F(SimMatchesGameTest, RecordedJumpsGiveTheGamesDistanceMarksAndPoints) {
    const struct {
        const char* name;
        std::vector<Item> touches;
    } kJumps[] = {
        {"perfect tap, steered",
         {{0, "down:240:160"},
          {1, "up"},
          {341, "down:240:160"},
          {380, "move:240:200"},
          {420, "move:240:170"},
          {600, "up"}}},
        {"late tap", {{0, "down:240:160"}, {1, "up"}, {352, "down:240:160"}, {480, "up"}}},
        {"fall",
         {{0, "down:240:160"},
          {1, "up"},
          {341, "down:240:160"},
          {360, "move:240:330"},
          {380, "move:240:330"},
          {480, "up"}}},
    };
    // Through the splash, main, classic and new-jump pages to the hill: the classic page's start
    // resets the game, the new-jump page gives the screen back to it at frame 24.
    const std::string pages = "10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up "
                              "22:down:100:250 23:up ";
    const int ready = 24;
    int reset = -1;
    playGame(pages, ready, &reset);
    ASSERT_GE(reset, 18) << "the classic page started the game";
    ASSERT_LE(reset, ready);
    for (const auto& jump : kJumps) {
        SCOPED_TRACE(jump.name);
        const Outcome game = playGame(pages + script(jump.touches, ready), ready + 1100, nullptr);
        const Outcome sim = runSim(script(jump.touches, 0));
        EXPECT_GT(game.distance, 10);
        EXPECT_EQ(sim.distance, game.distance);
        EXPECT_EQ(sim.points, game.points);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(sim.marks[i], game.marks[i]) << "mark " << i;
        }
    }
}
