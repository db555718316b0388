// vorlo-sim replays the jump the game played: the record the game leaves of a jump gives, played by
// the rules alone, exactly the distance, marks and points the game showed, whatever pages were
// visited before it and at whatever frame rate it was played.
#include "CommandRun.h"
#include "app/AppDelegate.h"
#include "core/Jump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kClock = 1766448000;

struct Outcome {
    float distance = 0;
    std::string marks;
    float points = 0;
    // The one-round game's day score as the settings store keeps it.
    std::string dayScore;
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
        base = std::filesystem::temp_directory_path() / ("vorlo-sim-vs-game-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        for (int i = 0; i < 64; ++i) {
            std::filesystem::remove_all(base.string() + "-" + std::to_string(i));
        }
    }

    // Runs the headless game from its launch on a fresh data folder; `resetFrame` is set to the
    // frame of the latest reset of the jump.
    Outcome playGame(const std::string& input, int frames, int rate, bool realtime, int* lastReset) {
        // A folder of its own each time: the settings store keeps what it holds when it is opened
        // on the folder it already has.
        static int runs = 0;
        folder = base.string() + "-" + std::to_string(++runs);
        std::filesystem::remove_all(folder);
        kite::RunOptions options;
        options.headless = true;
        options.realtime = realtime;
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
        out.distance = gm->get_distance(0, 0);
        out.points = gm->get_points(0, 0);
        out.marks = gm->get_judgesMarks();
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        out.dayScore = storedDayScore();
        if (lastReset) {
            *lastReset = resetFrame;
        }
        return out;
    }

    // The score of the one-round games of the clock's day in the saved settings: "DAY:SCORE;".
    std::string storedDayScore() const {
        std::ifstream in(folder / "settings.dat");
        std::string line;
        const std::string key = " STORED_SCORES_1 ";
        while (std::getline(in, line)) {
            const size_t at = line.find(key);
            if (at != std::string::npos) {
                return line.substr(at + key.size());
            }
        }
        return {};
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
        float marks[5];
        for (float& mark : marks) {
            mark = std::fabs(std::strtof(p, &p));
            ++p;
        }
        char text[160];
        std::snprintf(text, sizeof text, "%5.2f  %5.2f  %5.2f  %5.2f  %5.2f", marks[0], marks[1], marks[2],
                      marks[3], marks[4]);
        out.marks = text;
        std::snprintf(text, sizeof text, "%d:%f;", static_cast<int>(kClock / 86400), out.points);
        out.dayScore = text;
        return out;
    }

    std::filesystem::path base;
    std::filesystem::path folder;
};

} // namespace

TEST_F(SimMatchesGameTest, RecordedJumpsGiveTheGamesDistanceMarksAndPoints) {
    // Each jump ends with the tap that closes the one-round game and keeps its day score. Times are
    // sixths of a second, whole frames at 30, 60 and 144 frames a second.
    const struct {
        const char* name;
        std::vector<Item> touches;
    } kJumps[] = {
        {"perfect tap, steered",
         {{0, "down:240:160"},
          {0.5, "up"},
          {5.5, "down:240:160"},
          {6.5, "move:240:200"},
          {7, "move:240:170"},
          {10, "up"},
          {14, "down:240:160"},
          {14.5, "up"}}},
        {"late tap",
         {{0, "down:240:160"},
          {0.5, "up"},
          {6, "down:240:160"},
          {8, "up"},
          {13, "down:240:160"},
          {13.5, "up"}}},
        {"fall",
         {{0, "down:240:160"},
          {0.5, "up"},
          {5.5, "down:240:160"},
          {6, "move:240:330"},
          {8, "up"},
          {13, "down:240:160"},
          {13.5, "up"}}},
    };
    // Through the splash, main and classic pages (one round) and the new-jump page to the hill, in
    // seconds: the classic page's start resets the game.
    const std::vector<Item> straight = {
        {10.0 / 60, "down:240:160"}, {11.0 / 60, "up"}, {14.0 / 60, "down:240:198"}, {15.0 / 60, "up"},
        {18.0 / 60, "down:295:47"},  {19.0 / 60, "up"}, {22.0 / 60, "down:240:160"}, {23.0 / 60, "up"},
        {26.0 / 60, "down:100:250"}, {27.0 / 60, "up"}};
    // The statistics and the wardrobe first, whose pages draw from the game's shared stream.
    const std::vector<Item> browsing = {
        {10.0 / 60, "down:240:160"},  {11.0 / 60, "up"},  {14.0 / 60, "down:408:198"},  {15.0 / 60, "up"},
        {40.0 / 60, "down:454:294"},  {41.0 / 60, "up"},  {60.0 / 60, "down:72:122"},   {61.0 / 60, "up"},
        {90.0 / 60, "down:454:294"},  {91.0 / 60, "up"},  {110.0 / 60, "down:240:198"}, {111.0 / 60, "up"},
        {114.0 / 60, "down:295:47"},  {115.0 / 60, "up"}, {118.0 / 60, "down:240:160"}, {119.0 / 60, "up"},
        {122.0 / 60, "down:100:250"}, {123.0 / 60, "up"}};
    const struct {
        const char* name;
        const std::vector<Item>* pages;
        int rate;
        bool realtime;
        bool allJumps;
    } kPlays[] = {
        {"straight, 60 Hz", &straight, 60, false, true},     {"straight, 30 Hz", &straight, 30, false, true},
        {"straight, 144 Hz", &straight, 144, false, true},   {"browsing, 60 Hz", &browsing, 60, false, true},
        {"straight, real time", &straight, 60, true, false},
    };
    std::vector<float> firstDistances;
    for (const auto& play : kPlays) {
        SCOPED_TRACE(play.name);
        const double ready = std::ceil((play.pages->back().seconds + 0.05) * 6) / 6;
        for (const auto& jump : kJumps) {
            SCOPED_TRACE(jump.name);
            int reset = -1;
            const std::string input =
                script(*play.pages, 0, play.rate) + script(jump.touches, ready, play.rate);
            const int frames = static_cast<int>((ready + jump.touches.back().seconds + 1) * play.rate);
            const Outcome game = playGame(input, frames, play.rate, play.realtime, &reset);
            ASSERT_GE(reset, 0) << "the classic page started the game";
            ASSERT_TRUE(std::filesystem::exists(folder / "replays" / "last.replay"));
            const Outcome sim = runSim();
            EXPECT_GT(game.distance, 10);
            EXPECT_EQ(sim.distance, game.distance);
            EXPECT_EQ(sim.points, game.points);
            EXPECT_EQ(sim.marks, game.marks);
            EXPECT_EQ(sim.dayScore, game.dayScore);
            if (&jump == &kJumps[0]) {
                firstDistances.push_back(game.distance);
            }
            if (!play.allJumps) {
                break;
            }
        }
    }
    // The same gesture in seconds flies the same jump at every frame rate and after other pages:
    // the jump's seed comes from the game's own stream, which nothing drawn for the picture takes.
    ASSERT_EQ(firstDistances.size(), 5u);
    EXPECT_EQ(firstDistances[0], firstDistances[1]);
    EXPECT_EQ(firstDistances[0], firstDistances[2]);
    EXPECT_EQ(firstDistances[0], firstDistances[3]);
    EXPECT_EQ(firstDistances[0], firstDistances[4]);
}
