/*
 * Turns the command line into RunOptions and keeps a few process-wide registrations: exit hooks,
 * the text input handler and the gamepad count. parseArgs splits each argument into a name and a
 * value, and parseOption checks the value and stores it. The first bad argument ends parsing with
 * a message; options stored before it stay in the output, so use the result only when parseArgs
 * returns true. The registrations live in one shared Application that the static functions reach
 * without a lock.
 */
#include "engine/Application.h"

#include "engine/DecimalText.h"
#include "engine/InputScript.h"

#include <algorithm>
#include <charconv>

namespace kite {

namespace {
constexpr int kMaxSize = 16384;

const char* const kUsage =
    "options: --headless, --realtime, --frames N, --dt S, --clock EPOCH, --input SCRIPT, "
    "--screenshot FRAME:FILE, --data-dir DIR, --assets DIR, --size WxH, --help";
// Options that need a value. parseArgs looks a name up here before parseOption sees it, so a new
// option with a value needs both an entry here and a branch there.
const char* const kValueOptions[] = {"--frames",     "--dt",       "--clock",  "--input",
                                     "--screenshot", "--data-dir", "--assets", "--size"};
// The game keeps wall-clock seconds in an int; a later start would wrap to before 1970.
constexpr double kLatestClock = 2147483647;
// A shorter frame moves nothing visible (below 1e-45 it even rounds to 0 in single precision).
constexpr double kShortestFrame = 0.001;

// The whole string must be the number: from_chars stops at the first foreign character, so "12x"
// leaves end short of the text's end and fails. It takes a minus sign but no leading plus or
// space.
bool parseNumber(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseNumber(const std::string& s, double& out) {
    return DecimalText::parse(s, out);
}

bool parseOption(const std::string& name, const std::string& value, RunOptions& out, std::string& why) {
    if (name == "--frames") {
        if (!parseNumber(value, out.frames) || out.frames < 1) {
            why = "expected a whole number of frames, 1 or more";
            return false;
        }
    } else if (name == "--dt") {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!parseNumber(value, out.dt) || !(out.dt >= kShortestFrame && out.dt <= 1)) {
            why = "expected a frame time in seconds, from 0.001 to 1";
            return false;
        }
    } else if (name == "--clock") {
        double epoch = 0;
        if (!parseNumber(value, epoch) || !(epoch >= 0 && epoch <= kLatestClock)) {
            why = "expected seconds since 1970, from 0 to 2147483647";
            return false;
        }
        out.clock = epoch;
    } else if (name == "--input") {
        // Parsed here only to report a bad script at once; the items are dropped and the text
        // itself is stored.
        std::vector<InputItem> items;
        if (!InputScript::parse(value, items, why)) {
            return false;
        }
        out.input = value;
    } else if (name == "--screenshot") {
        // Splits at the first colon, so the file name may contain more: 10:out:1.png means frame
        // 10 and the file out:1.png. Each use adds to the list instead of replacing the last one.
        size_t colon = value.find(':');
        int frame = 0;
        if (colon == std::string::npos || !parseNumber(value.substr(0, colon), frame) || frame < 0 ||
            colon + 1 == value.size()) {
            why = "expected FRAME:FILE with FRAME a whole number from 0";
            return false;
        }
        out.screenshots.emplace_back(frame, value.substr(colon + 1));
    } else if (name == "--data-dir" || name == "--assets") {
        if (value.empty()) {
            why = "expected a folder";
            return false;
        }
        (name == "--data-dir" ? out.dataDir : out.assetDir) = value;
    } else if (name == "--size") {
        size_t x = value.find('x');
        // 1152x768 splits at index 4 into 1152 and 768. Both sides must lie from 1 to kMaxSize; a
        // second x stays in the height text and makes it fail.
        if (x == std::string::npos || !parseNumber(value.substr(0, x), out.width) ||
            !parseNumber(value.substr(x + 1), out.height) || out.width < 1 || out.height < 1 ||
            out.width > kMaxSize || out.height > kMaxSize) {
            why = "expected WIDTHxHEIGHT in pixels, such as 1152x768";
            return false;
        }
        out.sizeChosen = true;
    } else {
        why = "unknown option";
        return false;
    }
    return true;
}

} // namespace

Application& Application::instance() {
    static Application app;
    return app;
}

bool Application::parseArgs(int argc, char** argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            out.headless = true;
            continue;
        }
        if (arg == "--realtime") {
            out.realtime = true;
            continue;
        }
        // Help does not end parsing: a bad argument after it still makes parseArgs fail. The short
        // form has to be handled before the check for two dashes, which would refuse it.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        std::string name = arg;
        std::string value;
        size_t equals = arg.find('=');
        // Both --frames=10 and --frames 10 are accepted. Only the first equals sign splits, so
        // --data-dir=a=b gives the value a=b.
        const bool hasInlineValue = arg.rfind("--", 0) == 0 && equals != std::string::npos;
        if (hasInlineValue) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        if (arg.rfind("--", 0) != 0) {
            error = arg + ": unknown argument; " + kUsage;
            return false;
        }
        if (std::find(std::begin(kValueOptions), std::end(kValueOptions), name) == std::end(kValueOptions)) {
            error = name + ": unknown option; " + kUsage;
            return false;
        }
        if (!hasInlineValue) {
            if (i + 1 == argc) {
                error = arg + ": a value is missing";
                return false;
            }
            // Takes the next argument whatever it looks like and moves i past it, so the loop does
            // not read it again as an option.
            value = argv[++i];
        }
        std::string why;
        if (!parseOption(name, value, out, why)) {
            error = name + " " + value + ": " + why;
            return false;
        }
    }
    return true;
}

const char* Application::usage() {
    return "  --headless               no window and no sound device; fixed frame time\n"
           "  --realtime               headless frames also take their frame time on the real clock\n"
           "  --frames N               frames to run (headless default 600)\n"
           "  --dt S                   frame time of headless runs, 0.001 to 1 s (default 1/60)\n"
           "  --clock EPOCH            the wall clock starts at EPOCH (0 to 2147483647) and runs with the\n"
           "                           frames\n"
           "  --input SCRIPT           FRAME:down:X:Y FRAME:move:X:Y FRAME:up FRAME:key:NAME "
           "FRAME:text:TEXT\n"
           "  --screenshot FRAME:FILE  a PNG of the screen after that frame (repeatable)\n"
           "  --data-dir DIR           folder of the saved progress\n"
           "  --assets DIR             folder of the built assets\n"
           "  --size WxH               window size in pixels, shrunk to fit the screen (headless: exact;\n"
           "                           default 1152x768); without it the window is 3:2 and 80% of the\n"
           "                           screen's height\n"
           "  --help                   this list\n";
}

void Application::setDefaultAssetDir(const std::string& dir) {
    instance()._defaultAssetDir = dir;
}

int Application::addExitHook(std::function<void()> fn) {
    Application& app = instance();
    // The id is read here and raised in the return, so the hook is stored under the same number
    // that the caller gets for removeExitHook.
    app._exitHooks.emplace_back(app._nextHook, std::move(fn));
    return app._nextHook++;
}

void Application::removeExitHook(int id) {
    std::erase_if(instance()._exitHooks, [id](const auto& hook) { return hook.first == id; });
}

void Application::setTextInputHandler(std::function<void(const std::string&)> fn) {
    instance()._textInput = std::move(fn);
}

// Text that arrives while no handler is set is dropped.
void Application::deliverText(const std::string& text) {
    if (instance()._textInput) {
        instance()._textInput(text);
    }
}

int Application::gamepadCount() {
    return instance()._gamepads;
}

void Application::setGamepadCount(int count) {
    instance()._gamepads = count > 0 ? count : 0;
}

} // namespace kite
