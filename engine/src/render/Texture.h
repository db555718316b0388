#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite {

/// A picture in memory (an RGBA surface) and its textures, one per renderer that drew it.
///
/// Renderers come and go (the window, render targets, tests), so textures are made lazily for the
/// renderer that asks and dropped with it. Textures sample linearly.
class Texture {
public:
    /// Takes ownership of `surface` (converted to RGBA32 if needed); null for a null surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);
    /// Loads a picture file (PNG and the other SDL_image formats); null with a log line on failure.
    static std::shared_ptr<Texture> load(const std::string& path);
    explicit Texture(SDL_Surface* rgbaSurface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    int getWidth() const { return _surface->w; }
    int getHeight() const { return _surface->h; }
    SDL_Surface* getSurface() const { return _surface; }
    /// The texture for that renderer (its id from RendererIds), made on first use; null if it cannot
    /// be made.
    SDL_Texture* get(SDL_Renderer* renderer, uint64_t rendererId);

private:
    struct Upload {
        uint64_t renderer;
        SDL_Texture* texture;
    };
    SDL_Surface* _surface;
    std::vector<Upload> _uploads;
};

} // namespace kite
