#pragma once
#include <SDL.h>

namespace kite {

/// Whether someone manages the window's placement: on X11 a window manager that announces itself
/// (_NET_SUPPORTING_WM_CHECK on the root window); elsewhere always. Without one, nobody acts on a
/// request for full screen, and the window must be moved and sized by hand.
class WindowManagerCheck {
public:
    static bool present(SDL_Window* window);
};

} // namespace kite
