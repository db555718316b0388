#pragma once
#include "engine/Types.h"

#include <functional>

namespace kite {

/// One finger (or the mouse) on the screen, in world points (origin bottom left).
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

/// A one-touch-at-a-time listener: `onBegan` decides whether it claims the touch; a claimed touch
/// then reaches its `onMoved` and `onEnded` (or `onCancelled`). With `swallow`, a claimed touch
/// reaches no listener after it.
struct TouchListener {
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallow = false;
};

/// Keys the engine reports. Esc (and a controller's B button) is the back key. Quit is no key of
/// the keyboard: closing the window or a stop signal presses it, and the run ends after that frame.
enum class Key : int {
    Unknown = 0,
    Back = 6,
    Quit = 7,
    Space = 32,
    Up = 100,
    Down,
    Left,
    Right,
    Return,
    Backspace,
    Delete,
    Home,
    End,
    Tab,
    F11,
    R,
};

/// A key listener: pressed and released handlers.
struct KeyListener {
    std::function<void(Key)> onPressed;
    std::function<void(Key)> onReleased;
};

} // namespace kite
