#include "render/Texture.h"

#include "engine/Log.h"
#include "render/PictureDecode.h"
#include "render/RendererIds.h"

#include <SDL_image.h>
#include <algorithm>
#include <cctype>

namespace kite {

namespace {
// Takes `surface` and returns it in RGBA32, converted if need be; null with `error` if that fails.
SDL_Surface* toRgba(SDL_Surface* surface, std::string& error) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The old surface is freed even if the conversion failed, so callers must go on with the
    // returned pointer alone.
    SDL_FreeSurface(surface);
    if (converted == nullptr) {
        error = SDL_GetError();
    }
    return converted;
}

// The pictures `loadInBackground` started, for `finishBackgroundLoads`.
struct BackgroundLoads {
    std::mutex lock;
    // Weak, so that the list does not keep a picture alive that nobody uses.
    std::vector<std::weak_ptr<Texture>> textures;
};

BackgroundLoads& backgroundLoads() {
    static BackgroundLoads loads;
    return loads;
}

// Frames drawn by any renderer so far.
std::atomic<uint64_t> framesDrawn = 0;

// The pictures whose pixels are those of a software renderer's texture.
struct SharedPixels {
    std::mutex lock;
    std::vector<Texture*> textures;
};

// Never destroyed: pictures held by other statics may go after it at exit.
SharedPixels& sharedPixels() {
    static auto* shared = new SharedPixels;
    return *shared;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    // Compared in lower case, so .PNG counts too. The lambda takes an unsigned char because
    // tolower is undefined for negative values.
    std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
    return end == ".png";
}
} // namespace

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    std::string error;
    surface = toRgba(surface, error);
    if (surface == nullptr) {
        log("Texture: cannot convert a picture: %s", error.c_str());
        return nullptr;
    }
    return std::make_shared<Texture>(surface);
}

SDL_Surface* Texture::decode(const std::string& path, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        error = IMG_GetError();
        return nullptr;
    }
    return toRgba(surface, error);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    std::string error;
    SDL_Surface* surface = decode(path, error);
    if (surface == nullptr) {
        log("Texture: cannot load %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(surface);
    // The path is what later allows the pixels to be dropped; fromSurface leaves it empty, so its
    // pictures keep theirs.
    texture->_file = path;
    return texture;
}

std::shared_ptr<Texture> Texture::loadInBackground(const std::string& path) {
    if (!endsWithPng(path)) {
        return load(path);
    }
    int width = 0;
    int height = 0;
    std::string error;
    if (!PictureDecode::readPngSize(path, width, height, error)) {
        log("Texture: cannot load %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Uses new because make_shared cannot reach the private constructor. The size from the header
    // is fixed here and checked against the pixels once they are decoded.
    std::shared_ptr<Texture> texture(new Texture(std::make_unique<PictureDecode>(path), width, height));
    texture->_file = path;
    BackgroundLoads& loads = backgroundLoads();
    std::lock_guard lock(loads.lock);
    // Drops dead entries on each load, so the list does not grow with pictures long gone.
    std::erase_if(loads.textures, [](const std::weak_ptr<Texture>& t) { return t.expired(); });
    loads.textures.push_back(texture);
    return texture;
}

// The list is emptied under the lock and waited on outside it, so other threads can start loads
// meanwhile. The strong pointers keep each picture alive during the wait, and a later call sees
// only loads started since.
void Texture::finishBackgroundLoads() {
    std::vector<std::shared_ptr<Texture>> pending;
    {
        BackgroundLoads& loads = backgroundLoads();
        std::lock_guard lock(loads.lock);
        for (const std::weak_ptr<Texture>& t : loads.textures) {
            if (std::shared_ptr<Texture> alive = t.lock()) {
                pending.push_back(std::move(alive));
            }
        }
        loads.textures.clear();
    }
    for (const std::shared_ptr<Texture>& texture : pending) {
        texture->getSurface();
    }
}

Texture::Texture(SDL_Surface* rgbaSurface)
    : _width(rgbaSurface->w), _height(rgbaSurface->h), _surface(rgbaSurface),
      _framesDrawnAtLoad(framesDrawn.load(std::memory_order_relaxed)), _decodedAll(true) {}

Texture::Texture(std::unique_ptr<PictureDecode> decoding, int width, int height)
    : _width(width), _height(height), _surface(nullptr), _decoding(std::move(decoding)),
      _framesDrawnAtLoad(framesDrawn.load(std::memory_order_relaxed)) {}

void Texture::frameDrawn() {
    framesDrawn.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    if (_sharedWith != 0) {
        SharedPixels& shared = sharedPixels();
        std::lock_guard lock(shared.lock);
        std::erase(shared.textures, this);
    }
    for (const Upload& u : _uploads) {
        // A dead renderer took its textures with it.
        if (u.texture != nullptr && RendererIds::isAlive(u.renderer)) {
            SDL_DestroyTexture(u.texture);
        }
    }
    SDL_FreeSurface(_surface);
}

SDL_Surface* Texture::getSurface() const {
    std::call_once(_decoded, [this] {
        if (_decoding == nullptr) {
            return;
        }
        std::string error;
        _surface = _decoding->take(error);
        if (_surface == nullptr) {
            log("Texture: cannot load %s: %s", _decoding->getPath().c_str(), error.c_str());
        } else if (_surface->w != _width || _surface->h != _height) {
            log("Texture: cannot load %s: its header says %dx%d pixels, it holds %dx%d",
                _decoding->getPath().c_str(), _width, _height, _surface->w, _surface->h);
            SDL_FreeSurface(_surface);
            _surface = nullptr;
        }
        _decoding.reset();
        _decodedAll.store(true, std::memory_order_release);
    });
    if (!_released) {
        return _surface;
    }
    std::lock_guard lock(_pixelsLock);
    if (_released) {
        std::string error;
        _surface = decode(_file, error);
        if (_surface == nullptr) {
            log("Texture: cannot load %s again: %s", _file.c_str(), error.c_str());
        } else if (_surface->w != _width || _surface->h != _height) {
            log("Texture: cannot load %s again: it is %dx%d pixels now, not %dx%d", _file.c_str(),
                _surface->w, _surface->h, _width, _height);
            SDL_FreeSurface(_surface);
            _surface = nullptr;
        }
        _released = false;
    }
    return _surface;
}

void Texture::releasePixels() {
    // Finishes a decode still running. It must come before the lock, which getSurface may take
    // itself and which is not recursive.
    getSurface();
    std::lock_guard lock(_pixelsLock);
    if (!_file.empty() && _surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        _released = true;
    }
}

void Texture::sharePixels(SDL_Texture* texture, uint64_t rendererId) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    SDL_UnlockTexture(texture);
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, _width, _height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (view == nullptr) {
        return;
    }
    {
        std::lock_guard lock(_pixelsLock);
        SDL_FreeSurface(_surface);
        _surface = view;
        _sharedWith = rendererId;
    }
    SharedPixels& shared = sharedPixels();
    std::lock_guard lock(shared.lock);
    shared.textures.push_back(this);
}

void Texture::ownPixels() {
    std::lock_guard lock(_pixelsLock);
    // A picture from a file reads them again if it is asked for them, as after a card took it.
    SDL_Surface* own = nullptr;
    if (_file.empty()) {
        own = SDL_DuplicateSurface(_surface);
        if (own == nullptr) {
            log("Texture: cannot keep a %dx%d picture: %s", _width, _height, SDL_GetError());
        }
    }
    SDL_FreeSurface(_surface);
    _surface = own;
    _released = !_file.empty();
    // The renderer's copy goes at once, so that no more than one picture is held twice meanwhile.
    std::lock_guard uploads(_uploadsLock);
    std::erase_if(_uploads, [this](const Upload& u) {
        if (u.renderer != _sharedWith) {
            return false;
        }
        if (u.texture != nullptr) {
            SDL_DestroyTexture(u.texture);
        }
        return true;
    });
    _sharedWith = 0;
}

void Texture::rendererGone(uint64_t rendererId) {
    SharedPixels& shared = sharedPixels();
    std::lock_guard lock(shared.lock);
    std::erase_if(shared.textures, [rendererId](Texture* t) {
        if (t->_sharedWith != rendererId) {
            return false;
        }
        t->ownPixels();
        return true;
    });
}

void Texture::letGoIfUntaken(int frames) {
    // Only a decoding's pixels that nobody asked for yet: a picture drawn once is likely drawn
    // again, and one decoded again for each headless screenshot would cost more than it saves.
    if (_decodedAll.load(std::memory_order_acquire) || _untakenFrames >= frames ||
        ++_untakenFrames < frames) {
        return;
    }
    // A decoding still running is not waited for, and headless frames count only once some were
    // drawn: looked at again in the next frame.
    if (!_decoding->isDone() ||
        framesDrawn.load(std::memory_order_relaxed) < _framesDrawnAtLoad + kDrawnFramesWithout) {
        --_untakenFrames;
        return;
    }
    getSurface();
    std::lock_guard lock(_pixelsLock);
    if (!_released && _surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        _released = true;
    }
}

SDL_Texture* Texture::get(SDL_Renderer* renderer, uint64_t rendererId) {
    {
        std::lock_guard lock(_uploadsLock);
        for (const Upload& u : _uploads) {
            if (u.renderer == rendererId) {
                return u.texture;
            }
        }
        std::erase_if(_uploads, [](const Upload& u) { return !RendererIds::isAlive(u.renderer); });
    }
    SDL_RendererInfo info{};
    const bool card =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Made before the pixels are waited for, so that its making overlaps a decode still running. In
    // software, a texture that can be locked shows where its pixels are.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                          card ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING, _width, _height);
    SDL_Surface* pixels = getSurface();
    if (texture != nullptr && pixels != nullptr &&
        SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) == 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        if (card) {
            releasePixels();
        } else if (_sharedWith == 0) {
            sharePixels(texture, rendererId);
        }
    } else {
        // Remembered as failed so that the log gets one line, not one a frame; pixels that failed
        // to decode said so already.
        if (pixels != nullptr) {
            log("Texture: cannot create a %dx%d texture: %s", _width, _height, SDL_GetError());
        }
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        texture = nullptr;
    }
    std::lock_guard lock(_uploadsLock);
    _uploads.push_back({rendererId, texture});
    return texture;
}

} // namespace kite
