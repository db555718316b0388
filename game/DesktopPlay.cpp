/*
 * Lists the controls for keyboard and gamepad as pairs of input and action. Each list is built on
 * the first call and kept in a static, so the returned reference stays valid between calls.
 */
#include "game/DesktopPlay.h"

const std::vector<DesktopPlay::Control>& DesktopPlay::keyboard() {
    static const std::vector<Control> keys = {
        {"CLICK OR SPACE", "START, TAKE OFF"},
        {"HOLD", "FLY"},
        {"MOVE UP/DOWN OR ARROW KEYS", "HOLD THE ANGLE"},
        {"RELEASE", "LAND"},
        {"ENTER", "THE MAIN BUTTON"},
        {"ESC", "BACK, PAUSE"},
        {"R", "REPLAY"},
        {"F11", "FULL SCREEN"},
    };
    return keys;
}

const std::vector<DesktopPlay::Control>& DesktopPlay::gamepad() {
    static const std::vector<Control> buttons = {
        {"A", "START, TAKE OFF, HOLD"},
        {"STICK OR PAD UP/DOWN", "HOLD THE ANGLE"},
        {"B", "BACK, PAUSE"},
    };
    return buttons;
}
