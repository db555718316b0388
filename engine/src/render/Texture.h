#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kite {

class PictureDecode;

/// A picture in memory (an RGBA surface) and its textures, one per renderer that drew it.
///
/// Renderers come and go (the window, render targets, tests), so textures are made lazily for the
/// renderer that asks and dropped with it. Textures sample linearly. A picture loaded in the
/// background has its size at once and its pixels once decoded: whatever needs them waits there.
/// A picture from a file lets go of its pixels once a graphics card's renderer holds it, so that
/// it is in memory once; asked for them later (a software render target), it decodes them again.
/// On a software renderer, where a texture is pixels in memory too, the picture's own pixels become
/// those of its texture there (the first one it is made for), so that they are held once as well;
/// when the renderer's id goes (`RendererIds::remove`), a picture made in memory takes a copy of
/// them back and one from a file lets go of them until it is asked for them again.
class Texture {
public:
    /// Takes ownership of `surface` (converted to RGBA32 if needed); null for a null surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    /// Reads a picture file (PNG and the other SDL_image formats) into a new RGBA32 surface that the
    /// caller frees; null with `error` on failure. Logs nothing, so any thread may call it.
    static SDL_Surface* decode(const std::string& path, std::string& error);
    /// Loads a picture file; null with a log line on failure.
    static std::shared_ptr<Texture> load(const std::string& path);
    /// Starts decoding a PNG file on a thread of its own and returns at once with the size its
    /// header gives. Null with a log line if the file cannot be opened or read as a picture (other
    /// formats are loaded at once). A fault further into the file is logged where the pixels are
    /// first needed, and the picture then has none: it draws nothing.
    static std::shared_ptr<Texture> loadInBackground(const std::string& path);
    /// Waits until every picture still alive that `loadInBackground` started has its pixels (or
    /// has failed).
    static void finishBackgroundLoads();
    explicit Texture(SDL_Surface* rgbaSurface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    /// The pixels, waiting for them if they are still being decoded; null if decoding failed. Any
    /// thread may ask.
    SDL_Surface* getSurface() const;
    /// The texture for that renderer (its id from RendererIds), made on first use; null if it cannot
    /// be made. Threads may ask at once, each for a renderer of its own.
    SDL_Texture* get(SDL_Renderer* renderer, uint64_t rendererId);
    /// Pictures whose pixels are those of a texture on that renderer take a copy of them back.
    static void rendererGone(uint64_t rendererId);
    /// Called once a frame, between the frames' drawing: a picture decoded in the background whose
    /// pixels nobody asked for in the `frames` frames since it was loaded, nor in the first
    /// `kDrawnFramesWithout` frames drawn since (headless, only screenshots are drawn), lets go of
    /// them and decodes them again when they are asked for. A picture preloaded for a page that is
    /// not shown is then not held.
    void letGoIfUntaken(int frames);
    /// Counts a frame drawn, by any renderer.
    static void frameDrawn();
    static constexpr uint64_t kDrawnFramesWithout = 2;

private:
    struct Upload {
        uint64_t renderer;
        SDL_Texture* texture;
    };
    Texture(std::unique_ptr<PictureDecode> decoding, int width, int height);

    // Drops the pixels of a picture from a file.
    void releasePixels();
    // Makes the pixels of a software renderer's texture of this picture its own pixels.
    void sharePixels(SDL_Texture* texture, uint64_t rendererId);
    // Takes a copy of the pixels back from the renderer's texture (or lets go of them, for a
    // picture from a file), and lets the texture go.
    void ownPixels();

    int _width;
    int _height;
    // The file a loaded picture came from; empty for pictures made in memory.
    std::string _file;
    mutable std::mutex _pixelsLock;
    // Read without the lock: drawing threads ask for pixels that are never let go of meanwhile.
    mutable std::atomic<bool> _released = false;
    mutable SDL_Surface* _surface;
    mutable std::unique_ptr<PictureDecode> _decoding;
    mutable std::once_flag _decoded;
    std::mutex _uploadsLock;
    std::vector<Upload> _uploads;
    // The renderer whose texture holds the pixels; 0 while the picture holds its own.
    uint64_t _sharedWith = 0;
    // Frames drawn before the picture was loaded.
    uint64_t _framesDrawnAtLoad = 0;
    // Frames since the picture was loaded while its pixels were not taken.
    int _untakenFrames = 0;
    // Set once a background decoding has ended (at once for a picture decoded in place).
    mutable std::atomic<bool> _decodedAll = false;
};

} // namespace kite
