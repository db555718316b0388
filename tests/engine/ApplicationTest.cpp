/*
 * Tests the command line parser and whole headless runs of the application. A small probe game is
 * launched by each run and writes down the input that reaches it, with the frame number, so a test
 * can compare the list with its script. The runs share process-wide singletons such as the
 * director and the event dispatcher, so handlers, hooks and listeners that refer to a test's
 * locals have to be removed before those locals go. Exit codes, files on disk and the state left
 * behind show how a run ended.
 */
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Scene.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>

using namespace kite;

namespace {
bool parse(std::vector<std::string> args, RunOptions& out, std::string& error) {
    // parseArgs gets a program name in first place, as main would. It has to go in before the
    // pointers are taken, because inserting can move the strings.
    args.insert(args.begin(), "vorlo");
    std::vector<char*> argv;
    for (std::string& a : args) {
        // The pointers lead into args, which is this function's own copy and lives until the parse
        // returns.
        argv.push_back(a.data());
    }
    return Application::parseArgs(static_cast<int>(argv.size()), argv.data(), out, error);
}

// What a scripted run saw, frame by frame.
struct Seen {
    // Each entry starts with the frame count at the moment of the event, as in "2 began 100,50".
    std::vector<std::string> events;
    void add(const std::string& what) {
        events.push_back(std::to_string(Director::instance().getFrameCount()) + " " + what);
    }
};

std::string point(Vec2 p) {
    char text[64];
    // %g drops trailing zeros, so expected texts read "120,60.5" and not "120.000000,60.500000".
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
}

// A small game: a grey screen that records its touches, keys and text, and ends on the back key.
class ProbeApp : public AppDelegate {
public:
    // Only a reference to seen is kept, so it must outlive the probe. With launches false the
    // launch is refused before a view or scene exists.
    explicit ProbeApp(Seen& seen, bool launches = true) : _seen(seen), _launches(launches) {}
    // Listeners bound to no node outlive the run; these must not outlive the probe.
    ~ProbeApp() override {
        for (ListenerId id : _listeners) {
            EventDispatcher::instance().removeListener(id);
        }
    }
    bool onLaunched() override {
        if (!_launches) {
            return false;
        }
        Director& director = Director::instance();
        director.setView(View::create("Vorlo"));
        director.setDesignResolution({480, 320});
        // 1152 / 480 and 768 / 320 are both 2.4, so the default window shows the design area
        // without borders.
        director.setContentScaleFactor(2.4f);
        auto scene = Scene::create();
        scene->addChild(ColorLayer::create({128, 128, 128, 255}));
        director.runWithScene(scene);
        TouchListener touch;
        touch.onBegan = [this](const Touch& t) {
            _seen.add("began " + point(t.location));
            return true;
        };
        touch.onMoved = [this](const Touch& t) { _seen.add("moved " + point(t.location)); };
        touch.onEnded = [this](const Touch& t) { _seen.add("ended " + point(t.location)); };
        _listeners.push_back(EventDispatcher::instance().addTouchListenerWithPriority(touch, -1));
        KeyListener keys;
        keys.onPressed = [this](Key k) {
            _seen.add("pressed " + std::to_string(static_cast<int>(k)));
            if (k == Key::Back) {
                // The key's release is still recorded on the same frame after this call, as the
                // back key test expects.
                Director::instance().end();
            }
        };
        keys.onReleased = [this](Key k) { _seen.add("released " + std::to_string(static_cast<int>(k))); };
        _listeners.push_back(EventDispatcher::instance().addKeyListener(keys, nullptr));
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}

private:
    Seen& _seen;
    bool _launches;
    std::vector<ListenerId> _listeners;
};

// Empties the named folder under the build tree but does not create it, which lets a test see that
// the run makes its own data folder. Tests that may run at the same time need different names.
std::filesystem::path scratch(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / name;
    std::filesystem::remove_all(dir);
    return dir;
}

// Options for a run without a window that lasts at most the given number of frames; tests change
// single fields afterwards.
RunOptions headless(const std::filesystem::path& data, int frames) {
    RunOptions o;
    o.headless = true;
    o.frames = frames;
    o.dataDir = data.string();
    o.assetDir = VORLO_ASSET_DIR;
    return o;
}
} // namespace

TEST(ApplicationParseArgs, ReadsEveryOption) {
    RunOptions o;
    std::string error;
    // Values are given both as a following argument and after an equals sign, since both forms
    // must work.
    ASSERT_TRUE(
        parse({"--headless", "--realtime", "--frames", "120", "--dt=0.02", "--clock", "1766448000", "--input",
               "30:down:240:160 31:up", "--screenshot", "10:/tmp/a.png", "--screenshot=20:b:c.png",
               "--data-dir", "/tmp/d", "--assets", "/tmp/assets", "--size", "640x480"},
              o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.realtime);
    EXPECT_TRUE(o.sizeChosen);
    EXPECT_EQ(o.frames, 120);
    EXPECT_DOUBLE_EQ(o.dt, 0.02);
    ASSERT_TRUE(o.clock.has_value());
    EXPECT_DOUBLE_EQ(*o.clock, 1766448000);
    EXPECT_EQ(o.input, "30:down:240:160 31:up");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0], (std::pair<int, std::string>{10, "/tmp/a.png"}));
    // Only the first colon separates the frame from the path, so "20:b:c.png" keeps a colon in its
    // file name.
    EXPECT_EQ(o.screenshots[1], (std::pair<int, std::string>{20, "b:c.png"}));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/tmp/assets");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);

    RunOptions defaults;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.realtime);
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_FALSE(defaults.clock.has_value());
    EXPECT_EQ(defaults.width, 1152);
    EXPECT_EQ(defaults.height, 768);
}

TEST(ApplicationParseArgs, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Numbers must be whole and in range: "12x" is refused despite its leading digits, and "0x480"
    // as a size of zero width. For a bad script the message has to quote the item, not the option.
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--dt", "0"}, "--dt"},
        {{"--dt", "-0.1"}, "--dt"},
        {{"--dt", "inf"}, "--dt"},
        {{"--clock", "yesterday"}, "--clock"},
        {{"--clock", "-5"}, "--clock"},
        {{"--input", "30:jump"}, "30:jump"},
        {{"--screenshot", "shot.png"}, "--screenshot"},
        {{"--screenshot", "5:"}, "--screenshot"},
        {{"--screenshot", "-1:a.png"}, "--screenshot"},
        {{"--size", "640"}, "--size"},
        {{"--size", "0x480"}, "--size"},
        {{"--size", "99999x480"}, "--size"},
        {{"--data-dir="}, "--data-dir"},
        {{"--fullscreen", "1"}, "--fullscreen"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        RunOptions o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "error: " << error;
    }
}

TEST(ApplicationRun, ScriptedInputArrivesOnItsFramesInDesignPoints) {
    Seen seen;
    ProbeApp app(seen);
    // The handler is process-wide and refers to seen, so it is cleared again after the run.
    Application::setTextInputHandler([&](const std::string& t) { seen.add("text " + t); });
    int hooks = 0;
    int hook = Application::addExitHook([&] { ++hooks; });
    std::filesystem::path dir = scratch("app-run");
    RunOptions o = headless(dir / "data", 10);
    // Items are separated by spaces, so the space in the text is written %20. The up item has no
    // position and ends the touch where the last move left it, at 120,60.5.
    o.input = "2:down:100:50 3:move:120:60.5 4:up 6:text:HELLO%20YOU";
    o.screenshots = {{4, (dir / "shot.png").string()}};
    EXPECT_EQ(Application::instance().run(app, o), 0);
    Application::setTextInputHandler(nullptr);
    const std::vector<std::string> want = {"2 began 100,50", "3 moved 120,60.5", "4 ended 120,60.5",
                                           "6 text HELLO YOU"};
    EXPECT_EQ(seen.events, want);
    EXPECT_EQ(hooks, 1);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "the data folder is created";
    // The writable path ends in a slash, so file names can be appended directly.
    EXPECT_EQ(Files::writablePath(), (dir / "data").string() + "/");

    SDL_Surface* shot = IMG_Load((dir / "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1152);
    EXPECT_EQ(shot->h, 768);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, whatever
    // format the image was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    // Row 300, column 500, at four bytes a pixel. Rows are stepped by the pitch because they may
    // be padded beyond their visible width.
    const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) + 300 * rgba->pitch + 4 * 500;
    EXPECT_EQ(px[0], 128) << "the screenshot shows the grey scene";
    EXPECT_EQ(px[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
    EXPECT_EQ(Director::instance().getRunningScene(), nullptr) << "the run leaves nothing behind";

    // A second run in the same process starts afresh and calls the exit hooks again.
    Seen again;
    ProbeApp second(again);
    // Frame 0 is the first that can carry input. The options are reused, so this run also starts
    // with its data folder already there.
    o.input = "0:down:1:2 1:up";
    o.screenshots = {{1, (dir / "second.png").string()}};
    EXPECT_EQ(Application::instance().run(second, o), 0);
    EXPECT_EQ(again.events, (std::vector<std::string>{"0 began 1,2", "1 ended 1,2"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "second.png"));
    EXPECT_EQ(hooks, 2);
    // The hook refers to the local counter and would otherwise be called by later runs.
    Application::removeExitHook(hook);
}

TEST(ApplicationRun, RealtimeHeadlessFramesTakeTheirFrameTime) {
    Seen seen;
    ProbeApp app(seen);
    RunOptions o = headless(scratch("app-realtime") / "data", 10);
    o.dt = 0.03;
    o.realtime = true;
    // The steady clock cannot be set back or forward, so the measured time is real elapsed time.
    // Only a lower bound is checked, as a busy machine may take longer.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Application::instance().run(app, o), 0);
    // Ten frames of 30 ms: at least the nine waits between them.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(270));
}

TEST(ApplicationRun, BackKeyEndsTheRunAndMissedScreenshotsFailIt) {
    Seen seen;
    ProbeApp app(seen);
    std::filesystem::path dir = scratch("app-back");
    RunOptions o = headless(dir / "data", 100);
    // The back key ends the run near frame 5, so the up item of frame 50 and the screenshot of
    // frame 60 are never reached.
    o.input = "5:key:back 50:up";
    o.screenshots = {{3, (dir / "early.png").string()}, {60, (dir / "late.png").string()}};
    EXPECT_EQ(Application::instance().run(app, o), 1) << "the screenshot of frame 60 was never taken";
    // 6 is the number of Key::Back; one key item gives both the press and the release on its
    // frame.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"5 pressed 6", "5 released 6"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "early.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
}

TEST(ApplicationRun, FailuresGiveExitCodeOne) {
    Seen seen;
    std::filesystem::path dir = scratch("app-fail");
    ProbeApp refuses(seen, false);
    EXPECT_EQ(Application::instance().run(refuses, headless(dir / "data", 5)), 1);

    ProbeApp app(seen);
    RunOptions o = headless(dir / "data", 5);
    // The missing folders are not created for a screenshot, so writing it fails and the run
    // reports that.
    o.screenshots = {{1, (dir / "no" / "such" / "folder" / "shot.png").string()}};
    EXPECT_EQ(Application::instance().run(app, o), 1);

    // A data folder that cannot be made (its parent is a file) stops the run before the game starts.
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // run tries to make a folder below it.
    std::ofstream(dir / "plain-file") << "x";
    Seen none;
    ProbeApp never(none);
    EXPECT_EQ(Application::instance().run(never, headless(dir / "plain-file" / "data", 5)), 1);
    // The probe sets a view on launch, so a null view also shows that the earlier runs left none.
    EXPECT_EQ(Director::instance().getView(), nullptr) << "the game was never launched";
}

TEST(ApplicationRun, VirtualClockAdvancesByTheFrameTimeAndIsDroppedAfterwards) {
    // Reads the clock at launch and at each frame's end; the last reading overwrites the ones
    // before.
    struct ClockApp : ProbeApp {
        using ProbeApp::ProbeApp;
        bool onLaunched() override {
            // Read before the probe's own launch, so it shows that the virtual clock is set before
            // the game starts.
            startedAt = Clock::nowPrecise();
            Director::instance().addFrameEndHook([this] { lastFrameAt = Clock::nowPrecise(); });
            return ProbeApp::onLaunched();
        }
        double startedAt = 0;
        double lastFrameAt = 0;
    };
    Seen seen;
    ClockApp app(seen);
    RunOptions o = headless(scratch("app-clock") / "data", 8);
    o.clock = 1766448000;
    // 0.25 is exact in binary, so eight steps add exactly 2 seconds with no rounding error.
    o.dt = 0.25;
    EXPECT_EQ(Application::instance().run(app, o), 0);
    EXPECT_DOUBLE_EQ(app.startedAt, 1766448000);
    // The end hook of the eighth frame already sees eight steps, so the clock moves before the
    // hooks are called.
    EXPECT_DOUBLE_EQ(app.lastFrameAt, 1766448000 + 8 * 0.25);
    EXPECT_FALSE(Clock::isVirtual());
}
