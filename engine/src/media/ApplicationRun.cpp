#include "engine/Application.h"
#include "engine/Audio.h"

#include "StartupTimes.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "media/DesktopBackends.h"
#include "media/FrameLoop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>

namespace kite {

namespace {
#ifdef __EMSCRIPTEN__
// The browser's run: its frames go on after `run` has given the page back its thread.
FrameLoop* browserLoop = nullptr;
#endif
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
        code = play(app, std::move(script));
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

int Application::play(AppDelegate& app, std::vector<InputItem> script) {
    if (!app.onLaunched()) {
        log("Application: the game did not start");
        tearDown();
        return 1;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls the frames from its animation frames; this function never returns (the
    // stack is let go of), so everything the frames use lives on the heap.
    browserLoop = new FrameLoop(app, _options, std::move(script));
    emscripten_set_main_loop_arg(&Application::browserFrame, this, 0, 1);
    return 0;
#else
    FrameLoop loop(app, _options, std::move(script));
    // Logging out or a service manager stopping the game must save like closing the window.
    StopSignals signals;
    for (;;) {
        if (stopSignal != 0) {
            loop.requestStop("signal " + std::to_string(static_cast<int>(stopSignal)));
        }
        if (!loop.step()) {
            break;
        }
        loop.waitForNextFrame();
    }
    const int code = loop.finish();
    tearDown();
    return code;
#endif
}

#ifdef __EMSCRIPTEN__
void Application::browserFrame(void* self) {
    Application& app = *static_cast<Application*>(self);
    if (browserLoop->step()) {
        return;
    }
    emscripten_cancel_main_loop();
    const int code = browserLoop->finish();
    delete browserLoop;
    browserLoop = nullptr;
    app.tearDown();
    app._options = RunOptions{};
    // The page learns that the game has ended (Module.onExit) and may offer to start it again.
    emscripten_force_exit(code);
}
#endif

void Application::tearDown() {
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
}

} // namespace kite
