/*
 * Answers whether a window manager runs by reading one property of the X11 root window; under
 * another video system, or in a build without X11, the answer is yes.
 */
#include "render/WindowManagerCheck.h"

#ifdef KITE_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace kite {

bool WindowManagerCheck::present(SDL_Window* window) {
#ifdef KITE_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display* display = info.info.x11.display;
    // True looks up an existing atom only: if no client ever interned the name, no manager can
    // have set the property.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
#else
    (void)window;
    return true;
#endif
}

} // namespace kite
