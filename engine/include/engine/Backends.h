#pragma once
#include <memory>
#include <string>

namespace kite {

class FontBackend;
class HttpTransport;
class PictureBackend;
class SoundDevice;
class ViewBackend;

/// The media and network parts the engine's core reaches through small interfaces. A program
/// installs the ones it wants once at start-up (the game installs the desktop's); every one left
/// null means: nothing is drawn or decoded, text measures nothing, no sound plays (starts are still
/// recorded) and HTTP requests fail as having no connection.
struct Backends {
    /// Measures and draws text.
    FontBackend* fonts = nullptr;
    /// Decodes picture files into textures.
    PictureBackend* pictures = nullptr;
    /// Opens the sound device; null, with the reason in `why`, if there is none.
    std::unique_ptr<SoundDevice> (*openSound)(std::string& why) = nullptr;
    /// Lets go of what the media libraries keep for the calling thread, at the end of a thread of
    /// the engine's own that used them.
    void (*forgetThread)() = nullptr;
    /// Carries HTTP requests.
    HttpTransport* http = nullptr;
    /// Makes windows, headless surfaces and off-screen targets.
    ViewBackend* views = nullptr;
};

/// The installed backends (all null until a program installs some).
Backends& backends();

} // namespace kite
