#pragma once
#include "engine/AppDelegate.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kite {

struct InputItem;

/// How a run is set up, from the command line.
struct RunOptions {
    /// No window and no sound device: fixed frame time, scripted input, PNG screenshots.
    bool headless = false;
    /// Headless frames also take their frame time on the real clock, so that answers from a
    /// server arrive at the frames a player would see them.
    bool realtime = false;
    /// `--help`: the caller prints `Application::usage()` and starts nothing.
    bool help = false;
    /// Frames to run; -1 runs until the game ends (headless: 600).
    int frames = -1;
    /// Frame time in seconds for headless runs.
    double dt = 1.0 / 60;
    /// Start of the virtual wall clock in epoch seconds.
    std::optional<double> clock;
    /// Input script: items `FRAME:down:X:Y`, `FRAME:move:X:Y`, `FRAME:up`, `FRAME:key:NAME`,
    /// `FRAME:text:TEXT`, separated by white space; X, Y in design points, origin bottom left.
    std::string input;
    /// (frame, file): screenshot after that frame.
    std::vector<std::pair<int, std::string>> screenshots;
    /// Folder of the settings store and the writable files; empty: the user's data folder.
    std::string dataDir;
    /// Folder of the built assets; empty: the built-in default.
    std::string assetDir;
    /// Window (and headless surface) size in pixels.
    int width = 1152;
    int height = 768;
    /// Whether --size chose the size; else the first window takes its size from the screen.
    bool sizeChosen = false;
};

/// The run: its options, exit hooks and typed-text handler, and the main loop with lifecycle
/// events and input. `run` lives in the desktop media library (kite_media) and installs its
/// backends; the rest is part of the engine's core.
class Application {
public:
    static Application& instance();
    /// Parses `--headless`, `--realtime`, `--frames N`, `--dt S`, `--clock EPOCH`, `--input SCRIPT`,
    /// `--screenshot FRAME:FILE` (repeatable), `--data-dir DIR`, `--assets DIR`, `--size WxH` and
    /// `--help`. False with a message for a bad argument, an unknown option or a value out of range.
    static bool parseArgs(int argc, char** argv, RunOptions& out, std::string& error);
    /// The options `parseArgs` knows, one a line.
    static const char* usage();
    /// Runs the application until it ends; returns the process exit code (0, or 1 when it could
    /// not start or a screenshot could not be written). SIGINT and SIGTERM end the run like the
    /// window's close: the back key, then the end after that frame. Several runs may follow each
    /// other.
    int run(AppDelegate& app, const RunOptions& options);
    const RunOptions& options() const { return _options; }
    /// Whether the run is headless.
    bool isHeadless() const { return _options.headless; }

    /// The asset folder used when neither `--assets` nor VORLO_ASSETS names one.
    static void setDefaultAssetDir(const std::string& dir);
    /// Adds a hook called when a run ends (every run, in the order added); returns its id.
    static int addExitHook(std::function<void()> fn);
    /// Removes an exit hook; unknown ids are ignored.
    static void removeExitHook(int id);
    /// Sets who receives typed text (desktop text input, `FRAME:text:TEXT` items); null for nobody.
    static void setTextInputHandler(std::function<void(const std::string&)> fn);
    /// Hands typed text to the text-input handler, if there is one.
    static void deliverText(const std::string& text);
    /// Game controllers connected now (the desktop input keeps the count; headless runs have none).
    static int gamepadCount();
    /// Sets the count of connected game controllers.
    static void setGamepadCount(int count);

private:
    // Backends, folders, SDL, the settings store and the clock; false (logged) if the run cannot
    // start.
    bool prepare();
    // Launches the game, runs its frames and tears the run down; returns the exit code.
    int play(AppDelegate& app, std::vector<InputItem> script);
#ifdef __EMSCRIPTEN__
    // One frame of a run in the browser, called by the page's animation frames.
    static void browserFrame(void* self);
#endif
    // The exit hooks, the director, the clock and SDL, once the frames are over.
    void tearDown();
    RunOptions _options;
    std::string _defaultAssetDir;
    std::vector<std::pair<int, std::function<void()>>> _exitHooks;
    int _nextHook = 1;
    std::function<void(const std::string&)> _textInput;
    int _gamepads = 0;
};

} // namespace kite
