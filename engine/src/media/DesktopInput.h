#pragma once
#include "engine/AppDelegate.h"
#include "engine/Touch.h"

#include <SDL.h>

#include <map>

namespace kite {

/// Turns the desktop's SDL events into the engine's input and lifecycle calls.
///
/// The left mouse button is the finger. Space is the finger too, put down at the centre of the
/// visible area; while it is held, Up and Down move it by 40 points a press (a swipe). A game
/// controller's A button is Space, its left stick and pad up/down are Up/Down, B is the back key.
/// Minimising or hiding the window sends the app to the background, restoring it brings it back;
/// losing the keyboard focus is told to the app. Closing the window presses the quit key and asks
/// the run to end.
class DesktopInput {
public:
    explicit DesktopInput(AppDelegate& app);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;
    /// Handles every waiting event; input reaches the listeners at the start of the next frame.
    void pump();
    /// Whether the window was asked to close.
    bool closeRequested() const { return _close; }
    /// The finger's move for one Up or Down press while Space is held, in points.
    static constexpr float kSwipeStep = 40;

private:
    enum class Finger { None, Mouse, Key };
    void onWindow(const SDL_WindowEvent& e);
    void onKey(const SDL_KeyboardEvent& e);
    void onMouseButton(const SDL_MouseButtonEvent& e);
    void onMouseMotion(const SDL_MouseMotionEvent& e);
    void onControllerButton(const SDL_ControllerButtonEvent& e);
    void onControllerAxis(const SDL_ControllerAxisEvent& e);
    void onControllerAdded(int deviceIndex);
    void onControllerRemoved(SDL_JoystickID id);
    // The shared meaning of Space and the A button.
    void fingerKey(bool down);
    // The shared meaning of Up and Down, from any device.
    void upDown(Key key, bool down);
    void press(Key key);
    void release(Key key);
    void requestClose();
    Vec2 toPoints(int windowX, int windowY) const;

    AppDelegate& _app;
    Finger _finger = Finger::None;
    Vec2 _touch;
    bool _background = false;
    bool _close = false;
    // The left stick's last direction: -1 up, 0 centre, 1 down.
    int _stick = 0;
    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
};

} // namespace kite
