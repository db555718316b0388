#include "media/DesktopBackends.h"

#include "engine/Backends.h"
#include "media/AudioMixer.h"
#include "media/CurlTransport.h"
#include "media/DesktopViews.h"
#include "media/PictureFiles.h"
#include "media/TtfFonts.h"

#include <SDL.h>

namespace kite {

void installDesktopBackends() {
    // Never destroyed: textures, sounds and transfers may outlive any scope that installs them.
    static TtfFonts* fonts = new TtfFonts;
    static PictureFiles* pictures = new PictureFiles;
    static CurlTransport* http = new CurlTransport;
    static DesktopViews* views = new DesktopViews;
    Backends& installed = backends();
    installed.fonts = fonts;
    installed.pictures = pictures;
    installed.openSound = &AudioMixer::open;
    installed.forgetThread = &SDL_TLSCleanup;
    installed.http = http;
    installed.views = views;
}

} // namespace kite
