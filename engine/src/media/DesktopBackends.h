#pragma once

namespace kite {

/// Installs the desktop's media and network parts into the engine's core: SDL's renderer, windows
/// and input, SDL_ttf text, SDL_image pictures, SDL_mixer sound and libcurl HTTP. Installing again
/// changes nothing.
void installDesktopBackends();

} // namespace kite
