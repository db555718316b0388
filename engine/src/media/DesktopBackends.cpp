/*
 * Builds the platform's backends once, as function-local statics, and stores them in the engine's
 * shared table. A browser build gets a different HTTP transport from the others; the remaining
 * entries are the same.
 */
#include "media/DesktopBackends.h"

#include "engine/Backends.h"
#include "media/AudioMixer.h"
#ifdef __EMSCRIPTEN__
#include "media/FetchTransport.h"
#else
#include "media/CurlTransport.h"
#endif
#include "media/DesktopViews.h"
#include "media/PictureFiles.h"
#include "media/TtfFonts.h"

#include <SDL.h>

namespace kite {

void installDesktopBackends() {
    // Never destroyed: textures, sounds and transfers may outlive any scope that installs them.
    static TtfFonts* fonts = new TtfFonts;
    static PictureFiles* pictures = new PictureFiles;
#ifdef __EMSCRIPTEN__
    static FetchTransport* http = new FetchTransport;
#else
    static CurlTransport* http = new CurlTransport;
#endif
    static DesktopViews* views = new DesktopViews;
    Backends& installed = backends();
    installed.fonts = fonts;
    installed.pictures = pictures;
    // A function, not an object: installing opens no sound device, calling this does.
    installed.openSound = &AudioMixer::open;
    installed.forgetThread = &SDL_TLSCleanup;
    installed.http = http;
    installed.views = views;
}

} // namespace kite
