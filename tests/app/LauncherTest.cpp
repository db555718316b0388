// Start-up through the real application loop, headless: the launcher's splash, the game scene it
// installs, and the lifecycle hooks.
#include "app/AppDelegate.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The start time of each run; being fixed, it lets a test work out the exact time of a sound.
constexpr double kClock = 1766448000;

// Runs the real AppDelegate headless with a data folder named after the test. The folder is wiped
// first, so nothing saved by an earlier run can influence the start-up.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::path(VORLO_BINARY_DIR) / "test-output" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        options.headless = true;
        options.dataDir = dataDir.string();
        options.assetDir = VORLO_ASSET_DIR;
        options.clock = kClock;
    }
    // The delegate is gone when this returns, so tests check afterwards through the singletons,
    // screenshots or what their listeners recorded.
    int run(int frames) {
        options.frames = frames;
        AppDelegate app;
        return kite::Application::instance().run(app, options);
    }
    std::vector<double> fanfareTimes() const {
        std::vector<double> times;
        for (const kite::PlayRecord& r : kite::Audio::instance().playLog()) {
            if (r.file == "audio/22_fanfare_record.mp3") {
                times.push_back(r.time);
            }
        }
        return times;
    }
    fs::path dataDir;
    kite::RunOptions options;
};
} // namespace

TEST_F(LauncherTest, FirstFrameShowsThePleaseWaitSplash) {
    const std::string shot = (dataDir / "launcher.png").string();
    // Screenshots count frames from 0, so a run of one frame is enough to take this one.
    options.screenshots = {{0, shot}};
    ASSERT_EQ(run(1), 0);
    // The splash is plain text on white: a tight tolerance catches a missing or moved label.
    expectMatchesGolden(shot, "launcher_first_frame", 8, 0.001);
}

TEST_F(LauncherTest, SecondFrameInstallsTheFourLayersAndPlaysTheFanfareOnce) {
    // The splash event is posted right after the game scene replaced the launcher's.
    std::vector<int> orders;
    int gameLayerOrder = -1;
    uint64_t frame = 0;
    const kite::ListenerId listener = kite::EventDispatcher::instance().addListener(
        GameEvents::EVENT_SHOW_SPLASH_SCREEN, [&](kite::CustomEvent&) {
            kite::Scene* scene = kite::Director::instance().getRunningScene();
            for (const auto& child : scene->getChildren()) {
                orders.push_back(child->getDrawOrder());
            }
            if (kite::Node* layer = scene->getChildByTag(12)) {
                gameLayerOrder = layer->getDrawOrder();
            }
            frame = kite::Director::instance().getFrameCount();
        });
    const int code = run(5);
    // It captures this test's locals: later runs must not call it.
    kite::EventDispatcher::instance().removeListener(listener);
    ASSERT_EQ(code, 0);
    // The hill, the HUD, the replay controls over it, the pages.
    EXPECT_EQ(orders, (std::vector<int>{40, 42, 43, 100}));
    EXPECT_EQ(gameLayerOrder, 40);
    EXPECT_EQ(frame, 2u);
    // One fanfare, at the wall-clock time of that frame (the clock advances before a frame).
    std::vector<double> times = fanfareTimes();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_DOUBLE_EQ(times[0], kClock + 2 * options.dt);
}

TEST_F(LauncherTest, BackgroundBeforeTheFirstFrameSavesAndPostsPause) {
    // This test calls the lifecycle hooks without run(), so it has to set the folder and open the
    // settings itself.
    kite::Files::setWritableDir(dataDir.string());
    kite::Settings::instance().open(dataDir.string());
    int pauses = 0;
    kite::EventDispatcher::instance().addListener(GameEvents::EVENT_PAUSE_GAME,
                                                  [&](kite::CustomEvent&) { ++pauses; });
    AppDelegate app;
    app.onEnterBackground();
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(kite::Director::instance().isAnimating());
    // Settings that nobody touched would not be dirty either; the stored key below shows that the
    // hook really wrote something.
    EXPECT_FALSE(kite::Settings::instance().isDirty());
    EXPECT_TRUE(kite::Settings::instance().has("STORED_ENERGY"));

    int resumes = 0;
    kite::EventDispatcher::instance().addListener(GameEvents::EVENT_RESUME_GAME,
                                                  [&](kite::CustomEvent&) { ++resumes; });
    // Returning to the foreground undoes the pause: one resume event, and the director animates
    // again.
    app.onEnterForeground();
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(kite::Director::instance().isAnimating());
}

TEST_F(LauncherTest, RunThatEndsAtItsLastFrameSavesLikeClosingTheWindow) {
    {
        kite::Settings stored;
        stored.open(dataDir.string());
        stored.setInt("STORED_ENERGY", 1000);
        stored.setInt("STORED_LAST_ENERGY_ADDED_TIME", static_cast<int>(kClock));
        ASSERT_TRUE(stored.flush());
    }
    // Ten seconds of play regenerate energy that only the game's own save puts into the store.
    ASSERT_EQ(run(600), 0);
    GameManager::end();
    kite::Settings saved;
    saved.open(dataDir.string());
    EXPECT_GE(saved.getInt("STORED_ENERGY"), 1009);
    EXPECT_GE(saved.getInt("STORED_LAST_ENERGY_ADDED_TIME"), static_cast<int>(kClock) + 9);
}

// Every way out of a run writes the settings store's file once: QUIT on the main page (Esc, then
// Esc or Enter), the key of a closed window (also SIGTERM's), and a run that ends at its last
// frame. The store starts empty, so nothing is written on the way to the main page.
TEST_F(LauncherTest, EveryWayOutWritesTheStoredValuesOnce) {
    struct Case {
        const char* name;
        const char* input;
    };
    const Case cases[] = {
        {"closed window", "10:down:240:160 11:up 40:key:quit"},
        {"esc then enter", "10:down:240:160 11:up 40:key:back 50:key:return"},
        {"esc then esc", "10:down:240:160 11:up 40:key:back 50:key:back"},
        {"last frame", "10:down:240:160 11:up"},
    };
    const fs::path base = dataDir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own: the store of a folder already opened would only note what changed.
        dataDir = base / c.name;
        fs::create_directories(dataDir);
        options.dataDir = dataDir.string();
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dataDir.c_str(), IN_MOVED_TO), 0);
        options.input = c.input;
        ASSERT_EQ(run(120), 0);
        GameManager::end();

        int writes = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::string(event->name) == "settings.dat") {
                    ++writes;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::close(watch);
        EXPECT_EQ(writes, 1);
    }
}
