#pragma once
#include <string>
#include <vector>

// What differs between the desktop and the phone: on the desktop Esc goes back one page, pauses on
// the hill and asks before quitting, the window's focus loss pauses, and the texts name the keys.
// The phone keeps its back key, which quits, and its touch-only texts.
class DesktopPlay {
public:
#ifdef __ANDROID__
    static constexpr bool kEnabled = false;
#else
    static constexpr bool kEnabled = true;
#endif
    struct Control {
        std::string keys;
        std::string action;
    };
    /// The phone's text, or on the desktop the same with the mouse and the keys named.
    static const char* say(const char* phone, const char* desktop) {
        return kEnabled ? desktop : phone;
    }
    /// Every key of the game and what it does, for the pause's list.
    static const std::vector<Control>& keyboard();
    /// The same for a gamepad.
    static const std::vector<Control>& gamepad();
};
