#pragma once
#include "engine/AppDelegate.h"
#include "engine/Application.h"
#include "engine/InputScript.h"
#include "media/DesktopInput.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kite {

/// The frames of one run, one `step` at a time: input, the director's step and the screenshots.
/// All of its state lives here, not on the caller's stack, so that a browser can call `step` from
/// its animation frames after the function that started the run has returned.
class FrameLoop {
public:
    FrameLoop(AppDelegate& app, const RunOptions& options, std::vector<InputItem> script);
    /// Plays one frame; false once the run is over (the frames done, the game ending, a close).
    bool step();
    /// Sleeps out the rest of the frame where frames keep to the real clock.
    void waitForNextFrame() const;
    /// Logs what was left undone and gives the run's exit code (1 if a screenshot failed).
    int finish() const;
    /// Asks the run to end as closing the window does (a signal, a closed tab), from the next
    /// frame on; `why` is logged then.
    void requestStop(std::string why);

private:
    const RunOptions& _options;
    std::vector<InputItem> _script;
    std::unique_ptr<DesktopInput> _desktop;
    std::multimap<int, std::string> _shots;
    std::string _stopWhy;
    bool _stopping = false;
    int _code = 0;
    int _frame = 0;
    size_t _next = 0;
    Vec2 _touch;
    double _frequency;
    Uint64 _previous;
    Uint64 _start = 0;
};

} // namespace kite
