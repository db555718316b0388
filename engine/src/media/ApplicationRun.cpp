#include "engine/Application.h"
#include "engine/Audio.h"

#include "StartupTimes.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "media/DesktopBackends.h"
#include "media/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <map>
#include <memory>

namespace kite {

namespace {
// A stalled frame (a dragged window, a debugger) must not turn into one huge step.
constexpr double kMaxFrameTime = 0.1;
constexpr int kDefaultHeadlessFrames = 600;

// Set by SIGINT or SIGTERM; the main loop ends the run as if the window were closed.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
    stopSignal = signal;
}

// Catches SIGINT and SIGTERM while it lives and puts the previous handlers back after.
class StopSignals {
public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInt);
        sigaction(SIGTERM, &action, &_previousTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_previousInt, nullptr);
        sigaction(SIGTERM, &_previousTerm, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction _previousInt {};
    struct sigaction _previousTerm {};
};

std::string chooseAssetDir(const RunOptions& options, const std::string& builtIn) {
    if (!options.assetDir.empty()) {
        return options.assetDir;
    }
    const char* env = std::getenv("VORLO_ASSETS");
    return env != nullptr && env[0] != '\0' ? env : builtIn;
}

// Scripted input goes through the main-thread queue like the desktop's, so it reaches the
// listeners at the start of the frame's step.
void deliver(const InputItem& item, Vec2& touch) {
    Director& director = Director::instance();
    switch (item.kind) {
    case InputItem::Kind::Down:
        touch = item.point;
        director.runOnMainThread([at = touch] { EventDispatcher::instance().touchBegan(at); });
        break;
    case InputItem::Kind::Move:
        touch = item.point;
        director.runOnMainThread([at = touch] { EventDispatcher::instance().touchMoved(at); });
        break;
    case InputItem::Kind::Up:
        director.runOnMainThread([at = touch] { EventDispatcher::instance().touchEnded(at); });
        break;
    case InputItem::Kind::Key:
        director.runOnMainThread([key = item.key] {
            EventDispatcher::instance().keyPressed(key);
            EventDispatcher::instance().keyReleased(key);
        });
        break;
    case InputItem::Kind::Text:
        director.runOnMainThread([text = item.text] { Application::deliverText(text); });
        break;
    }
}
} // namespace

int Application::run(AppDelegate& app, const RunOptions& options) {
    StartupTimes::mark("run");
    _options = options;
    if (_options.headless && _options.frames < 0) {
        _options.frames = kDefaultHeadlessFrames;
    }
    std::vector<InputItem> script;
    std::string error;
    int code = 1;
    if (!InputScript::parse(_options.input, script, error)) {
        log("Application: %s", error.c_str());
    } else if (prepare()) {
        code = play(app, script);
    }
    // Between runs nothing is headless or windowed any more; services asking get the defaults.
    _options = RunOptions{};
    return code;
}

bool Application::prepare() {
    installDesktopBackends();
    Files::setAssetDir(chooseAssetDir(_options, _defaultAssetDir));
    // Without a data folder the player's progress could not be kept: better not to start at all.
    std::string dataDir = _options.dataDir.empty() ? Files::defaultDataDir() : _options.dataDir;
    if (!Files::setWritableDir(dataDir)) {
        log("Application: cannot create the data folder %s", dataDir.c_str());
        return false;
    }
    // Headless runs need no SDL subsystem at all: the software renderer draws into memory.
    if (!_options.headless) {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // The run catches SIGINT and SIGTERM itself, in the window as headless.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("Application: cannot open the display: %s (try --headless)", SDL_GetError());
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log("Application: no game controllers: %s", SDL_GetError());
        }
        // Beside the window's opening and the pictures' decoding, after SDL's other subsystems.
        Audio::instance().openInBackground();
    }
    Settings::instance().open(Files::writablePath());
    if (_options.clock) {
        Clock::setVirtual(*_options.clock);
    }
    return true;
}

int Application::play(AppDelegate& app, const std::vector<InputItem>& script) {
    int code = 1;
    if (app.onLaunched()) {
        code = loop(app, script);
    } else {
        log("Application: the game did not start");
    }
    // A copy: a hook may add or remove hooks.
    auto hooks = _exitHooks;
    for (const auto& [id, hook] : hooks) {
        hook();
    }
    // The next run starts from a fresh director: no scene, no view, no frame-end hooks.
    Director::instance().reset();
    if (_options.clock) {
        Clock::setReal();
    }
    if (!_options.headless) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    return code;
}

int Application::loop(AppDelegate& app, const std::vector<InputItem>& script) {
    Director& director = Director::instance();
    std::unique_ptr<DesktopInput> desktop;
    if (!_options.headless) {
        desktop = std::make_unique<DesktopInput>(app);
    }
    // Logging out or a service manager stopping the game must save like closing the window.
    StopSignals signals;
    bool stopping = false;
    std::multimap<int, std::string> shots(_options.screenshots.begin(), _options.screenshots.end());
    int code = 0;
    size_t next = 0;
    Vec2 touch;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    for (int frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (desktop) {
            desktop->pump();
        }
        for (; next < script.size() && script[next].frame == frame; ++next) {
            deliver(script[next], touch);
        }
        if (stopSignal != 0 && !stopping) {
            stopping = true;
            log("Application: signal %d; ending the run", static_cast<int>(stopSignal));
            InputItem quit;
            quit.kind = InputItem::Kind::Key;
            quit.key = Key::Quit;
            deliver(quit, touch);
        }
        double dt = _options.headless ? _options.dt : std::min((start - previous) / frequency, kMaxFrameTime);
        previous = start;
        director.step(dt);
        auto [first, last] = shots.equal_range(frame);
        for (auto it = first; it != last; ++it) {
            if (!director.saveScreenshot(it->second)) {
                code = 1;
            }
        }
        shots.erase(first, last);
        // A close request ends the run after the frame that delivered its back key, whatever the
        // game made of the key.
        if (director.isEnding() || stopping || (desktop && desktop->closeRequested())) {
            break;
        }
        if (desktop || _options.realtime) {
            double spent = (SDL_GetPerformanceCounter() - start) / frequency;
            double rest = (desktop ? director.getAnimationInterval() : _options.dt) - spent;
            if (rest > 0) {
                SDL_Delay(static_cast<Uint32>(rest * 1000));
            }
        }
    }
    if (next < script.size()) {
        log("Application: %zu input items after the last frame were not delivered", script.size() - next);
    }
    for (const auto& [frame, file] : shots) {
        log("Application: the run ended before frame %d; no screenshot %s", frame, file.c_str());
        code = 1;
    }
    return code;
}

} // namespace kite
