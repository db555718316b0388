// The desktop input of a windowed run, on SDL's dummy video driver: SDL events pushed by the test
// come out as touches, keys, text and lifecycle calls.
#include "engine/Application.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "render/WindowView.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace kite;

namespace {
// %g drops trailing zeros, so a point of 50.0 and 20.0 becomes "50,20" and the expected lists can
// use short numbers.
std::string point(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
}

using Step = std::function<void()>;

// Runs the steps planned for a frame at the end of that frame (their events reach the game in the
// next frame); records what comes out, with the frame it arrived in.
class WindowProbe : public AppDelegate {
public:
    // The key is the frame in which the effect is expected, not the one in which the step runs. A
    // step under 1 runs as the first frame ends, when the counter already reads 1; its event is
    // handled in the next frame, which still counts as 1, so the record starts with "1 ".
    std::map<uint64_t, std::vector<Step>> plan;
    std::vector<std::string> seen;

    // The listeners and the text handler capture this probe and sit in objects that outlive it, so
    // they have to go before it does.
    ~WindowProbe() override {
        for (ListenerId id : _listeners) {
            EventDispatcher::instance().removeListener(id);
        }
        Application::setTextInputHandler(nullptr);
    }
    // Builds the smallest game that can receive input. The view comes first, and a view that
    // cannot be created is reported as a failed launch. With the 960 x 640 window of the fixture,
    // the design size of 480 x 320 gives two pixels a point.
    bool onLaunched() override {
        Director& director = Director::instance();
        director.setView(View::create("Vorlo"));
        if (director.getView() == nullptr) {
            return false;
        }
        director.setDesignResolution({480, 320});
        auto scene = Scene::create();
        scene->addChild(ColorLayer::create({0, 0, 80, 255}));
        director.runWithScene(scene);
        // Frame-end hooks see the count of the frame that is ending plus one.
        director.addFrameEndHook([this] {
            // The lookup by index adds an empty list for a frame with no plan, so such frames
            // simply do nothing.
            for (const Step& step : plan[Director::instance().getFrameCount()]) {
                step();
            }
        });
        TouchListener touch;
        // Returning true claims the touch. Without the claim the moves and the end would not reach
        // this listener.
        touch.onBegan = [this](const Touch& t) {
            add("began " + point(t.location));
            return true;
        };
        touch.onMoved = [this](const Touch& t) { add("moved " + point(t.location)); };
        touch.onEnded = [this](const Touch& t) { add("ended " + point(t.location)); };
        // A fixed priority needs no node, and a negative one is served ahead of the listeners
        // bound to nodes.
        _listeners.push_back(EventDispatcher::instance().addTouchListenerWithPriority(touch, -1));
        KeyListener keys;
        keys.onPressed = [this](Key k) { add("pressed " + std::to_string(static_cast<int>(k))); };
        keys.onReleased = [this](Key k) { add("released " + std::to_string(static_cast<int>(k))); };
        // With no node given, pausing a node cannot silence this listener.
        _listeners.push_back(EventDispatcher::instance().addKeyListener(keys, nullptr));
        Application::setTextInputHandler([this](const std::string& text) { add("text " + text); });
        return true;
    }
    void onEnterBackground() override { add("background"); }
    void onEnterForeground() override { add("foreground"); }
    void onFocusLost() override { add("focus lost"); }

private:
    // Puts the current frame count in front of each record, so the expected lists check when
    // something arrived as well as the order.
    void add(const std::string& what) {
        seen.push_back(std::to_string(Director::instance().getFrameCount()) + " " + what);
    }
    std::vector<ListenerId> _listeners;
};

// The event is captured by value because the step runs frames later, long after the caller's local
// event is gone. The lambda is mutable since SDL_PushEvent takes a pointer to a non-const event.
Step push(SDL_Event e) {
    return [e]() mutable { SDL_PushEvent(&e); };
}

// Usable only during a run, after onLaunched has set the view. Steps therefore call it when they
// execute, not while the plan is being written.
SDL_Window* theWindow() {
    return dynamic_cast<WindowView*>(Director::instance().getView())->getWindow();
}

// Coordinates are window pixels with y growing downwards, as SDL reports them. Motion and button
// events use different members of the SDL_Event union, so only the one that fits the type is
// filled. The motion carries the left button mask, as a real drag would.
Step mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return push(e);
}

// The repeat flag marks the extra key-down events sent while a key stays held, which lets the
// tests tell them from a fresh press.
Step key(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return push(e);
}

// The text is copied into the fixed array inside the event, and snprintf cuts it to fit and keeps
// the terminator.
Step text(const char* t) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", t);
    return push(e);
}

// SDL reads the driver variable when its video part starts, so it must be set before the run. It
// is unset afterwards so that other tests in the same process do not inherit it.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
    // A windowed run of 960 x 640 pixels: two pixels a point.
    int run(WindowProbe& probe, int frames) {
        RunOptions o;
        o.frames = frames;
        o.width = 960;
        o.height = 640;
        o.sizeChosen = true;
        // Each test gets a data directory named after itself, so data written by one run cannot
        // influence another.
        std::filesystem::path data = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / "desktop" /
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        o.dataDir = data.string();
        return Application::instance().run(probe, o);
    }
};
} // namespace

// Pixels are halved and y is turned round: 100,600 becomes 50,300 and then 50,20, since 320 - 300
// = 20. Both motions of one frame arrive separately, not merged into one. The motion after the
// button is up leaves no record, because no touch is down any more.
TEST_F(DesktopInputTest, MouseIsTheFingerInDesignPoints) {
    WindowProbe probe;
    probe.plan[1] = {mouse(SDL_MOUSEBUTTONDOWN, 100, 600)};
    probe.plan[2] = {mouse(SDL_MOUSEMOTION, 120, 580), mouse(SDL_MOUSEMOTION, 140, 560)};
    probe.plan[3] = {mouse(SDL_MOUSEBUTTONUP, 140, 560), mouse(SDL_MOUSEMOTION, 300, 300)};
    ASSERT_EQ(run(probe, 6), 0);
    const std::vector<std::string> want = {"1 began 50,20", "2 moved 60,30", "2 moved 70,40",
                                           "3 ended 70,40"};
    EXPECT_EQ(probe.seen, want);
}

// Space puts the finger at the centre, 240,160, and each fresh Up or Down moves it by 40 points. A
// repeated Space reports nothing; a repeated Down reports its key again but does not move the
// finger, which is why frame 3 has three presses and only two moves, from 200 to 160 to 120. Once
// Space is released, Up is just a key.
TEST_F(DesktopInputTest, SpaceIsTheFingerAndUpDownSwipeWhileItIsHeld) {
    WindowProbe probe;
    probe.plan[1] = {key(SDL_KEYDOWN, SDLK_SPACE)};
    probe.plan[2] = {key(SDL_KEYDOWN, SDLK_SPACE, true), key(SDL_KEYDOWN, SDLK_UP), key(SDL_KEYUP, SDLK_UP)};
    probe.plan[3] = {key(SDL_KEYDOWN, SDLK_DOWN), key(SDL_KEYDOWN, SDLK_DOWN, true),
                     key(SDL_KEYUP, SDLK_DOWN), key(SDL_KEYDOWN, SDLK_DOWN), key(SDL_KEYUP, SDLK_DOWN)};
    probe.plan[4] = {key(SDL_KEYUP, SDLK_SPACE), key(SDL_KEYDOWN, SDLK_UP), key(SDL_KEYUP, SDLK_UP)};
    ASSERT_EQ(run(probe, 7), 0);
    const std::vector<std::string> want = {
        "1 pressed 32",   "1 began 240,160", "2 pressed 100",   "2 moved 240,200",
        "2 released 100", "3 pressed 101",   "3 moved 240,160", "3 pressed 101",
        "3 released 101", "3 pressed 101",   "3 moved 240,120", "3 released 101",
        "4 released 32",  "4 ended 240,120", "4 pressed 100",   "4 released 100",
    };
    EXPECT_EQ(probe.seen, want);
}

TEST_F(DesktopInputTest, LifecycleTextAndKeys) {
    WindowProbe probe;
    SDL_Event staleHide{};
    staleHide.type = SDL_WINDOWEVENT;
    staleHide.window.event = SDL_WINDOWEVENT_HIDDEN;
    // These steps call SDL on the real window, so its actual state changes and SDL raises the
    // events itself. The pushed hide of frame 3 differs: the window is visible by then, so no
    // second "background" is expected.
    probe.plan[1] = {[] { SDL_HideWindow(theWindow()); }};
    probe.plan[2] = {[] { SDL_ShowWindow(theWindow()); }};
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // An event that no longer matches the window (as the renderer's set-up leaves them) is ignored.
    probe.plan[3] = {push(staleHide), push(focusLost)};
    // The text holds bytes outside ASCII and must come through unchanged. A repeated Backspace is
    // reported as a second press, unlike a repeated Space, so holding it can go on deleting.
    // Escape arrives as 6, the value of Key::Back.
    probe.plan[4] = {text("JOHN \xC3\x85"),
                     key(SDL_KEYDOWN, SDLK_BACKSPACE),
                     key(SDL_KEYDOWN, SDLK_BACKSPACE, true),
                     key(SDL_KEYUP, SDLK_BACKSPACE),
                     key(SDL_KEYDOWN, SDLK_ESCAPE),
                     key(SDL_KEYUP, SDLK_ESCAPE)};
    ASSERT_EQ(run(probe, 7), 0);
    const std::vector<std::string> want = {"1 background",         "2 foreground",  "3 focus lost",
                                           "4 text JOHN \xC3\x85", "4 pressed 105", "4 pressed 105",
                                           "4 released 105",       "4 pressed 6",   "4 released 6"};
    EXPECT_EQ(probe.seen, want);
}

// The quit event reaches the game as key 7, pressed and released within one frame, before the run
// stops.
TEST_F(DesktopInputTest, ClosingTheWindowPressesQuitAndEndsTheRun) {
    WindowProbe probe;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    probe.plan[2] = {push(quit)};
    // Nothing ends the run on the quit key here, so the run must end by itself.
    ASSERT_EQ(run(probe, 600), 0);
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"2 pressed 7", "2 released 7"}));
    EXPECT_EQ(Director::instance().getFrameCount(), 0u) << "the director was reset after the run";
}

TEST_F(DesktopInputTest, GameControllerButtonsAndStick) {
    // A virtual controller, attached before the run so that the run finds it at start. The dummy
    // window never has the focus, without which SDL drops controller input.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The buttons and axes of a virtual device are set through an open joystick, so the test keeps
    // its own handle for the whole run.
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_NE(stick, nullptr);
    auto button = [stick](SDL_GameControllerButton b, bool down) {
        // This only changes the state of the device; SDL turns the change into an event when it
        // next updates the joysticks, so the effect shows in the following frame like a pushed
        // event.
        return [stick, b, down] { SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0); };
    };
    auto axis = [stick](Sint16 value) {
        return [stick, value] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, value); };
    };
    WindowProbe probe;
    probe.plan[2] = {button(SDL_CONTROLLER_BUTTON_A, true)};
    // Negative values on this axis mean up. -30000 crosses the press threshold, giving key 100 and
    // one move of 40 points; -12000 is too weak to press but not yet a release, so frame 4 records
    // nothing; 0 releases the key.
    probe.plan[3] = {axis(-30000)};
    probe.plan[4] = {axis(-12000)};
    probe.plan[5] = {axis(0)};
    probe.plan[6] = {button(SDL_CONTROLLER_BUTTON_A, false)};
    probe.plan[7] = {button(SDL_CONTROLLER_BUTTON_B, true)};
    probe.plan[8] = {button(SDL_CONTROLLER_BUTTON_B, false)};
    ASSERT_EQ(run(probe, 11), 0);
    // The handle is closed before its device is detached, and the subsystem started by this test
    // is shut down last.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // A is the finger at the centre; the stick pushed up swipes up once, and a half-way stick
    // (between the press and release thresholds) changes nothing; B is the back key.
    const std::vector<std::string> want = {"2 pressed 32",    "2 began 240,160", "3 pressed 100",
                                           "3 moved 240,200", "5 released 100",  "6 released 32",
                                           "6 ended 240,200", "7 pressed 6",     "8 released 6"};
    EXPECT_EQ(probe.seen, want);
}
