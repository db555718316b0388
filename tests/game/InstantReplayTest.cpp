// Instant replays in the headless game: a replay shows the live jump again, step for step, and
// leaves the game as it would have been without it.
#include "app/AppDelegate.h"
#include "core/Jump.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "scene/GameLayer.h"
#include "scene/Jumper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr double kClock = 1766448000;
// Through the splash, main and classic pages and the new-jump page to the hill, then a steered jump
// from frame 31 that lands around frame 640.
constexpr const char* kGame = "10:down:240:160 11:up 14:down:240:198 15:up 18:down:240:160 19:up "
                              "22:down:100:250 23:up 31:down:240:160 32:up 361:down:240:160 "
                              "400:move:240:200 420:move:240:170 631:up ";

// What the picture shows of a jump at one hill position: the figure and the view.
struct Shown {
    float body;
    float skis;
    kite::Vec2 figure;
    kite::Vec2 site;
};

struct Played {
    std::string settings;
    std::string rules;
    // Live and replayed pictures, by the shown jump's x (it grows at every step of a run).
    std::map<float, Shown> live;
    std::map<float, Shown> replayed;
    int replays = 0;
};

class InstantReplayTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (int i = 1; i <= runs; ++i) {
            std::filesystem::remove_all(folder(i));
        }
    }

    std::filesystem::path folder(int run) const {
        return std::filesystem::temp_directory_path() /
               ("vorlo-instant-replay-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    }

    Played play(const std::string& input, int frames) {
        // A folder of its own each time: the settings store keeps what it holds when it is opened
        // on the folder it already has.
        const std::filesystem::path data = folder(++runs);
        std::filesystem::remove_all(data);
        kite::RunOptions options;
        options.headless = true;
        options.frames = frames;
        options.clock = kClock;
        options.input = input;
        options.dataDir = data.string();
        options.assetDir = VORLO_ASSET_DIR;
        Played run;
        kite::EventDispatcher::instance().reset();
        bool hooked = false;
        // The frame-end hook goes in once the game runs: the director is reset at the start.
        kite::EventDispatcher::instance().addListener(
            GameEvents::EVENT_JUMP_PHASE_IDLE, [&](kite::CustomEvent&) {
                if (hooked) {
                    return;
                }
                hooked = true;
                kite::Director::instance().addFrameEndHook([&run] { sample(run); });
            });
        kite::EventDispatcher::instance().addListener(GameEvents::EVENT_REPLAY_STARTED,
                                                      [&](kite::CustomEvent&) { ++run.replays; });
        AppDelegate app;
        EXPECT_EQ(kite::Application::instance().run(app, options), 0);
        run.rules = digest(*GameManager::getInstance());
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        kite::Files::readFile((data / "settings.dat").string(), run.settings);
        run.settings = withoutInstallId(run.settings);
        return run;
    }

    // The saved values but the profile's id, which every new install draws from the system's
    // random source, and the file's checksum line, which covers it.
    static std::string withoutInstallId(const std::string& text) {
        std::string kept;
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line =
                text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (line.rfind("s STORED_PROFILE_ID ", 0) != 0 && line.rfind("end ", 0) != 0) {
                kept += line + "\n";
            }
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return kept;
    }

    static void sample(Played& run) {
        GameManager* gm = GameManager::getInstance();
        const Jump* jump = gm->shownJump();
        Jumper* jumper = gm->get_jumper();
        GameLayer* layer = gm->get_gameLayer();
        if (!jumper || !layer || !jumper->get_jumperSprite() || jump->get_phase() < 2 ||
            jump->get_phase() > 3) {
            return;
        }
        const Shown shown{jumper->get_jumperSprite()->getRotation(), jump->get_figure().skis,
                          jumper->get_jumperSprite()->getPosition(), layer->get_siteLayer()->getPosition()};
        (gm->isReplaying() ? run.replayed : run.live)[jump->get_x()] = shown;
    }

    // Everything of the game's rules a replay could have changed.
    static std::string digest(const GameManager& gm) {
        const Jump* j = gm.get_jump();
        char text[512];
        std::snprintf(text, sizeof text, "%a %a %s %d %d %d %d %a %a %u %a %a %a %d %d %a",
                      gm.get_distance(0, 0), gm.get_points(0, 0), gm.get_judgesMarks().c_str(),
                      gm.get_energy(), gm.get_money(), gm.get_experience(), gm.get_lastDay(),
                      gm.get_maxDistance(), gm.get_time(), gm.get_jumpSteps(), j->get_x(), j->get_y(),
                      j->get_speed(), j->get_phase(), gm.get_currentPlayer(), gm.get_lastJumpDistance());
        return text + gm.get_record().encode();
    }

    int runs = 0;
};

TEST_F(InstantReplayTest, AReplayShowsTheJumpAgainAndChangesNothing) {
    // Three replays after the landing: two closed early with Esc, one played to its end; then the
    // tap that goes on to the next jump.
    const std::string replays = "900:key:r 1100:key:back 1200:key:r 1500:key:back 1600:key:r ";
    const std::string next = "2900:down:240:160 2901:up";
    const Played with = play(std::string(kGame) + replays + next, 3000);
    const Played without = play(std::string(kGame) + next, 3000);

    EXPECT_EQ(with.replays, 3);
    EXPECT_EQ(without.replays, 0);
    EXPECT_FALSE(with.settings.empty());
    EXPECT_EQ(with.settings, without.settings);
    EXPECT_EQ(with.rules, without.rules);

    // Every replayed step shows the figure and the view as the live jump showed them there.
    ASSERT_GT(with.live.size(), 100u);
    ASSERT_GT(with.replayed.size(), 100u);
    size_t matched = 0;
    for (const auto& [x, replayed] : with.replayed) {
        const auto live = with.live.find(x);
        ASSERT_NE(live, with.live.end()) << "no live step at x " << x;
        EXPECT_EQ(replayed.body, live->second.body) << x;
        EXPECT_EQ(replayed.skis, live->second.skis) << x;
        EXPECT_EQ(replayed.figure, live->second.figure) << x;
        EXPECT_EQ(replayed.site, live->second.site) << x;
        ++matched;
    }
    EXPECT_EQ(matched, with.replayed.size());
}

} // namespace
