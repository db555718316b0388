/*
 * Plays a run frame by frame, driven by repeated calls to `step` until it returns false. Each step
 * gathers window input, scripted input and a pending stop request, lets the director play the
 * frame, then saves the screenshots due. The caller puts `waitForNextFrame` between steps and
 * takes the exit code from `finish` at the end. `_frame` counts the frames played and is what
 * script items and screenshots are matched against.
 */
#include "media/FrameLoop.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

#include <algorithm>

namespace kite {

namespace {
// A stalled frame (a dragged window, a debugger) must not turn into one huge step.
constexpr double kMaxFrameTime = 0.1;

// Scripted input goes through the main-thread queue like the desktop's, so it reaches the
// listeners at the start of the frame's step.
void deliver(const InputItem& item, Vec2& touch) {
    // The queued calls run later, so they capture copies of the point, key or text. An Up item's
    // own point is not used: the finger lifts at the last Down or Move, which `touch` remembers
    // between calls.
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

// Keeps a reference to `options`, which must outlive the loop. The first frame's time is measured
// from this construction.
FrameLoop::FrameLoop(AppDelegate& app, const RunOptions& options, std::vector<InputItem> script)
    : _options(options), _script(std::move(script)),
      _shots(options.screenshots.begin(), options.screenshots.end()),
      _frequency(static_cast<double>(SDL_GetPerformanceFrequency())), _previous(SDL_GetPerformanceCounter()) {
    if (!_options.headless) {
        _desktop = std::make_unique<DesktopInput>(app);
    }
}

// The first reason wins. An empty one requests nothing, since `_stopWhy` being non-empty is the
// request itself.
void FrameLoop::requestStop(std::string why) {
    if (_stopWhy.empty()) {
        _stopWhy = std::move(why);
    }
}

bool FrameLoop::step() {
    // A negative count sets no limit; 0 ends the run before any frame.
    if (_options.frames >= 0 && _frame >= _options.frames) {
        return false;
    }
    Director& director = Director::instance();
    _start = SDL_GetPerformanceCounter();
    if (_desktop) {
        _desktop->pump();
    }
    // Items must be sorted by frame: one whose frame has already passed would hold back all those
    // after it.
    for (; _next < _script.size() && _script[_next].frame == _frame; ++_next) {
        deliver(_script[_next], _touch);
    }
    // `_stopping` keeps the quit key to a single press; it is queued before the director's step so
    // that this last frame delivers it.
    if (!_stopWhy.empty() && !_stopping) {
        _stopping = true;
        log("Application: %s; ending the run", _stopWhy.c_str());
        InputItem quit;
        quit.kind = InputItem::Kind::Key;
        quit.key = Key::Quit;
        deliver(quit, _touch);
    }
    // Headless runs advance by the fixed `dt` whatever the clock says. With a window, a 2 s stall
    // counts as 0.1 s, and the rest is dropped, not caught up later.
    double dt = _options.headless ? _options.dt : std::min((_start - _previous) / _frequency, kMaxFrameTime);
    _previous = _start;
    director.step(dt);
    auto [first, last] = _shots.equal_range(_frame);
    for (auto it = first; it != last; ++it) {
        if (!director.saveScreenshot(it->second)) {
            _code = 1;
        }
    }
    // One frame may have several files. Erasing them leaves in `_shots` just those whose frame was
    // never reached, which `finish` reports.
    _shots.erase(first, last);
    ++_frame;
    // A close request ends the run after the frame that delivered its back key, whatever the game
    // made of the key.
    return !(director.isEnding() || _stopping || (_desktop && _desktop->closeRequested()));
}

void FrameLoop::waitForNextFrame() const {
    if (_desktop || _options.realtime) {
        double spent = (SDL_GetPerformanceCounter() - _start) / _frequency;
        // With 16.7 ms a frame and 5 ms spent since the step began, 11.7 ms remain; the cast cuts
        // that to 11, so the requested sleep does not exceed the rest.
        double rest = (_desktop ? Director::instance().getAnimationInterval() : _options.dt) - spent;
        if (rest > 0) {
            SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
}

int FrameLoop::finish() const {
    if (_next < _script.size()) {
        log("Application: %zu input items after the last frame were not delivered", _script.size() - _next);
    }
    for (const auto& [frame, file] : _shots) {
        log("Application: the run ended before frame %d; no screenshot %s", frame, file.c_str());
    }
    // A screenshot never reached fails the run just as one that could not be saved; undelivered
    // input is only logged.
    return _shots.empty() ? _code : 1;
}

} // namespace kite
