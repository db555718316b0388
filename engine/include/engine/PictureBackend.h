#pragma once
#include <memory>
#include <string>

namespace kite {

class Texture;

/// Decodes picture files into textures.
class PictureBackend {
public:
    /// A decoded picture and its size in pixels.
    struct Picture {
        std::shared_ptr<Texture> texture;
        int width = 0;
        int height = 0;
    };
    virtual ~PictureBackend() = default;
    /// Decodes a file (PNG and the other formats the backend reads); a null texture, logged, on
    /// failure.
    virtual Picture load(const std::string& path) = 0;
    /// Starts decoding a file and returns at once with the texture and the size the file gives;
    /// drawing waits for the pixels where it first needs them. A file that cannot be opened or read
    /// as a picture is a null texture, logged, as with `load`; a fault further in is logged when
    /// the pixels are first needed, and the picture then draws nothing. By default: `load`.
    virtual Picture startLoading(const std::string& path) { return load(path); }
    /// Waits until every picture started with `startLoading` has its pixels (or has failed).
    virtual void finishLoading() {}
    /// Called once a frame, before it is drawn, for each picture kept: the pixels of one preloaded
    /// and not asked for in a while may go from memory until they are. By default they stay.
    virtual void tidy(Texture&) {}
};

} // namespace kite
