#include "render/Texture.h"

#include "engine/Log.h"
#include "render/RendererIds.h"

#include <SDL_image.h>
#include <algorithm>

namespace kite {

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr) {
            log("Texture: cannot convert a picture: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    return std::make_shared<Texture>(surface);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        log("Texture: cannot load %s: %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    return fromSurface(surface);
}

Texture::Texture(SDL_Surface* rgbaSurface) : _surface(rgbaSurface) {}

Texture::~Texture() {
    for (const Upload& u : _uploads) {
        // A dead renderer took its textures with it.
        if (u.texture != nullptr && RendererIds::isAlive(u.renderer)) {
            SDL_DestroyTexture(u.texture);
        }
    }
    SDL_FreeSurface(_surface);
}

SDL_Texture* Texture::get(SDL_Renderer* renderer, uint64_t rendererId) {
    for (const Upload& u : _uploads) {
        if (u.renderer == rendererId) {
            return u.texture;
        }
    }
    std::erase_if(_uploads, [](const Upload& u) { return !RendererIds::isAlive(u.renderer); });
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, _surface);
    if (texture == nullptr) {
        // Remembered as failed so that the log gets one line, not one a frame.
        log("Texture: cannot create a %dx%d texture: %s", _surface->w, _surface->h, SDL_GetError());
        _uploads.push_back({rendererId, nullptr});
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _uploads.push_back({rendererId, texture});
    return texture;
}

} // namespace kite
