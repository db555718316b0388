// vorlo-sim replays the jump the game played: the record the game leaves of a jump gives, played by
// the rules alone, exactly the distance, marks and points the game showed, whatever pages were
// visited before it and at whatever frame rate it was played.
#include "CommandRun.h"
#include "app/AppDelegate.h"
#include "app/GameEvents.h"
#include "core/Jump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

// One input item at a time in seconds of play.
struct Item {
    double seconds;
    const char* rest;
};

// The items at frames of 1/rate seconds, from `shift` seconds on.
std::string script(const std::vector<Item>& items, double shift, int rate) {
    std::ostringstream out;
    for (const Item& item : items) {
        out << std::lround((item.seconds + shift) * rate) << ":" << item.rest << " ";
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
    Outcome playGame(const std::string& input, int frames, int rate, int* lastReset) {
        std::filesystem::remove_all(folder);
        kite::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.dt = 1.0 / rate;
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

    // Runs vorlo-sim on the game's record of its last jump and reads its JSON line.
    Outcome runSim() {
        const std::string command = std::string(VORLO_BINARY_DIR "/tools/vorlo-sim --replay '") +
                                    (folder / "replays" / "last.replay").string() + "' 2>/dev/null";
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
          {0.5, "up"},
          {5.5, "down:240:160"},
          {6.25, "move:240:200"},
          {7, "move:240:170"},
          {10, "up"}}},
        {"late tap", {{0, "down:240:160"}, {0.5, "up"}, {6, "down:240:160"}, {8, "up"}}},
        {"fall",
         {{0, "down:240:160"}, {0.5, "up"}, {5.5, "down:240:160"}, {6, "move:240:330"}, {8, "up"}}},
    };
    // Through the splash, main, classic and new-jump pages to the hill, in seconds: the classic
    // page's start resets the game, the new-jump page gives the screen back to it.
    const std::vector<Item> straight = {{10.0 / 60, "down:240:160"}, {11.0 / 60, "up"},
                                        {14.0 / 60, "down:240:198"}, {15.0 / 60, "up"},
                                        {18.0 / 60, "down:240:160"}, {19.0 / 60, "up"},
                                        {22.0 / 60, "down:100:250"}, {23.0 / 60, "up"}};
    // The same after four seconds on the main page, where the heads glance and the clouds drift
    // and take their draws from the game's stream.
    std::vector<Item> lingering = straight;
    for (size_t i = 2; i < lingering.size(); ++i) {
        lingering[i].seconds += 4;
    }
    const struct {
        const char* name;
        const std::vector<Item>* pages;
        int rate;
    } kPlays[] = {
        {"straight, 60 Hz", &straight, 60},
        {"straight, 30 Hz", &straight, 30},
        {"straight, 144 Hz", &straight, 144},
        {"lingering, 60 Hz", &lingering, 60},
    };
    for (const auto& play : kPlays) {
        SCOPED_TRACE(play.name);
        const double ready = play.pages->back().seconds + 1.0 / 60 + 0.05;
        std::vector<float> distances;
        for (const auto& jump : kJumps) {
            SCOPED_TRACE(jump.name);
            int reset = -1;
            const std::string input = script(*play.pages, 0, play.rate) + script(jump.touches, ready, play.rate);
            const int frames = static_cast<int>((ready + 20) * play.rate);
            const Outcome game = playGame(input, frames, play.rate, &reset);
            ASSERT_GE(reset, 0) << "the classic page started the game";
            ASSERT_TRUE(std::filesystem::exists(folder / "replays" / "last.replay"));
            const Outcome sim = runSim();
            EXPECT_GT(game.distance, 10);
            EXPECT_EQ(sim.distance, game.distance);
            EXPECT_EQ(sim.points, game.points);
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(sim.marks[i], game.marks[i]) << "mark " << i;
            }
            distances.push_back(game.distance);
        }
        EXPECT_NE(distances[0], distances[1]);
    }
}
