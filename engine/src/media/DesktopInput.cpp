/*
 * Turns SDL events into the engine's keys, text and touches. `pump` empties SDL's queue and hands
 * each event to a handler, which updates the state here at once but queues the listener's call for
 * the main thread. Mouse, Space and the controller's A button share one simulated finger:
 * `_finger` says who holds it and `_touch` where it is, so a second source cannot begin a touch
 * while one is down. Window changes are the exception to the queue: they call the app delegate
 * directly.
 */
#include "media/DesktopInput.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "render/WindowView.h"

namespace kite {

namespace {
// How far the stick must lean to count as a press, and how far back to count as let go.
constexpr Sint16 kStickPress = 16000;
constexpr Sint16 kStickRelease = 8000;

Key keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_F11:
        return Key::F11;
    case SDLK_r:
        return Key::R;
    default:
        return Key::Unknown;
    }
}

// Input reaches the listeners through the main-thread queue, so that a frame sees the tasks handed
// over before it first and the input next, as in headless runs.
void later(std::function<void()> fn) {
    Director::instance().runOnMainThread(std::move(fn));
}
} // namespace

DesktopInput::DesktopInput(AppDelegate& app) : _app(app) {
    // Opens the controllers that are already connected. SDL may announce them again as added,
    // which `onControllerAdded` recognises by their id.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        onControllerAdded(i);
    }
}

DesktopInput::~DesktopInput() {
    for (auto& [id, controller] : _controllers) {
        SDL_GameControllerClose(controller);
    }
    // The count lives in Application and outlasts this object, so it is set back here.
    Application::setGamepadCount(0);
}

void DesktopInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
        case SDL_QUIT:
            requestClose();
            break;
        case SDL_WINDOWEVENT:
            onWindow(e.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(e.key);
            break;
        case SDL_TEXTINPUT: {
            // Copied because the event is overwritten by the next poll, while the queued task runs
            // later.
            std::string text = e.text.text;
            later([text] { Application::deliverText(text); });
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            onMouseButton(e.button);
            break;
        case SDL_MOUSEMOTION:
            onMouseMotion(e.motion);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index in the added event but an instance id in the removed one,
            // hence the different parameters of the two handlers.
            onControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            onControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            onControllerButton(e.cbutton);
            break;
        case SDL_CONTROLLERAXISMOTION:
            onControllerAxis(e.caxis);
            break;
        default:
            break;
        }
    }
}

void DesktopInput::onWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        // The window's state now decides, not the event: renderer set-up hides and shows the window
        // while it opens, and those old events must not send the game to the background.
        if (auto* view = dynamic_cast<WindowView*>(Director::instance().getView())) {
            bool away = view->isAway();
            // Several of these events can come for one change, such as minimized and then hidden;
            // `_background` lets the app hear of each change once.
            if (away && !_background) {
                _background = true;
                _app.onEnterBackground();
            } else if (!away && _background) {
                _background = false;
                _app.onEnterForeground();
            }
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _app.onFocusLost();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        requestClose();
        break;
    default:
        break;
    }
}

void DesktopInput::onKey(const SDL_KeyboardEvent& e) {
    Key key = keyOf(e.keysym.sym);
    if (key == Key::Unknown) {
        return;
    }
    bool down = e.type == SDL_KEYDOWN;
    if (e.repeat != 0) {
        // Held keys repeat for editing (Backspace, arrows); the finger and the back key do not.
        if (key != Key::Space && key != Key::Back && key != Key::F11) {
            // Goes straight to `press`, past `upDown`, so holding an arrow repeats the key but
            // does not drag the finger further.
            press(key);
        }
        return;
    }
    // The toggle does not use the key up: F11 still reaches the listeners as a press below.
    if (key == Key::F11 && down) {
        if (View* view = Director::instance().getView()) {
            view->toggleFullscreen();
        }
    }
    if (key == Key::Space) {
        fingerKey(down);
    } else if (key == Key::Up || key == Key::Down) {
        upDown(key, down);
    } else if (down) {
        press(key);
    } else {
        release(key);
    }
}

void DesktopInput::fingerKey(bool down) {
    if (down) {
        press(Key::Space);
        // If the mouse already holds the finger, Space is sent as a key only, and its release
        // leaves the mouse's touch alone.
        if (_finger == Finger::None) {
            _finger = Finger::Key;
            Size visible = Director::instance().getVisibleSize();
            _touch = {visible.width / 2, visible.height / 2};
            // The task gets its own copy, as `_touch` may have moved on before the queue runs.
            Vec2 at = _touch;
            later([at] { EventDispatcher::instance().touchBegan(at); });
        }
        return;
    }
    release(Key::Space);
    if (_finger == Finger::Key) {
        _finger = Finger::None;
        Vec2 at = _touch;
        later([at] { EventDispatcher::instance().touchEnded(at); });
    }
}

// Up and Down are ordinary keys, but while the key finger is down each press also drags it by one
// step. The steps add up in `_touch`, so the touch later ends where the last one left it. Points
// have y growing upwards, so Up adds.
void DesktopInput::upDown(Key key, bool down) {
    if (!down) {
        release(key);
        return;
    }
    press(key);
    if (_finger == Finger::Key) {
        _touch.y += key == Key::Up ? kSwipeStep : -kSwipeStep;
        Vec2 at = _touch;
        later([at] { EventDispatcher::instance().touchMoved(at); });
    }
}

void DesktopInput::press(Key key) {
    later([key] { EventDispatcher::instance().keyPressed(key); });
}

void DesktopInput::release(Key key) {
    later([key] { EventDispatcher::instance().keyReleased(key); });
}

void DesktopInput::requestClose() {
    // Closing the last window brings both a window close event and SDL_QUIT; only the first
    // request sends the Quit key.
    if (!_close) {
        _close = true;
        press(Key::Quit);
        release(Key::Quit);
    }
}

void DesktopInput::onMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT) {
        return;
    }
    Vec2 at = toPoints(e.x, e.y);
    // A touch begins only if no source holds the finger, and the button's release ends it only if
    // the mouse began it.
    if (e.type == SDL_MOUSEBUTTONDOWN && _finger == Finger::None) {
        _finger = Finger::Mouse;
        _touch = at;
        later([at] { EventDispatcher::instance().touchBegan(at); });
    } else if (e.type == SDL_MOUSEBUTTONUP && _finger == Finger::Mouse) {
        _finger = Finger::None;
        _touch = at;
        later([at] { EventDispatcher::instance().touchEnded(at); });
    }
}

void DesktopInput::onMouseMotion(const SDL_MouseMotionEvent& e) {
    if (_finger != Finger::Mouse) {
        return;
    }
    Vec2 at = toPoints(e.x, e.y);
    // Small mouse movements can map to the same point; those send no move.
    if (at == _touch) {
        return;
    }
    _touch = at;
    later([at] { EventDispatcher::instance().touchMoved(at); });
}

void DesktopInput::onControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        // The instance id stays the same while the device is connected, whereas device indices
        // shift as others come and go, so the map is keyed by the id.
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (_controllers.count(id) != 0) {
            // SDL counts the opens of a device, so this close undoes only the second one and the
            // stored controller stays open.
            SDL_GameControllerClose(controller);
            return;
        }
        _controllers[id] = controller;
        Application::setGamepadCount(static_cast<int>(_controllers.size()));
    }
}

void DesktopInput::onControllerRemoved(SDL_JoystickID id) {
    // The id may be unknown, since joysticks that are not game controllers are never stored.
    auto it = _controllers.find(id);
    if (it != _controllers.end()) {
        SDL_GameControllerClose(it->second);
        _controllers.erase(it);
        Application::setGamepadCount(static_cast<int>(_controllers.size()));
    }
}

void DesktopInput::onControllerButton(const SDL_ControllerButtonEvent& e) {
    bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    switch (e.button) {
    case SDL_CONTROLLER_BUTTON_A:
        fingerKey(down);
        break;
    case SDL_CONTROLLER_BUTTON_B:
        down ? press(Key::Back) : release(Key::Back);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        upDown(Key::Up, down);
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        upDown(Key::Down, down);
        break;
    default:
        break;
    }
}

void DesktopInput::onControllerAxis(const SDL_ControllerAxisEvent& e) {
    if (e.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    // SDL's stick y grows downwards.
    int direction = _stick;
    // Between the two thresholds the old direction stays, so a stick trembling near one of them
    // does not press again and again. Values of 17000, 12000 and 7000 in turn give a Down press,
    // no change, and its release.
    if (e.value <= -kStickPress) {
        direction = -1;
    } else if (e.value >= kStickPress) {
        direction = 1;
    } else if (e.value > -kStickRelease && e.value < kStickRelease) {
        direction = 0;
    }
    if (direction == _stick) {
        return;
    }
    // A fast flick can go from one side to the other without a value in the middle; the old key is
    // released before the new one is pressed.
    if (_stick != 0) {
        upDown(_stick < 0 ? Key::Up : Key::Down, false);
    }
    _stick = direction;
    if (_stick != 0) {
        upDown(_stick < 0 ? Key::Up : Key::Down, true);
    }
}

// Window units times the pixel ratio give pixels, and dividing by the point scale gives points.
// SDL's y starts at the top and the engine's at the bottom, hence the subtraction. With ratio 2,
// scale 4 and a frame 1200 pixels high, window position (100, 50) becomes (50, 275).
Vec2 DesktopInput::toPoints(int windowX, int windowY) const {
    Director& director = Director::instance();
    auto* window = dynamic_cast<WindowView*>(director.getView());
    if (window == nullptr) {
        // A view that is not a window has no mouse coordinates to convert; the result is then a
        // default point.
        return {};
    }
    float ratio = window->getPixelRatio();
    float scale = director.getPointScale();
    float frameHeight = window->getFrameSize().height;
    return {windowX * ratio / scale, (frameHeight - windowY * ratio) / scale};
}

} // namespace kite
