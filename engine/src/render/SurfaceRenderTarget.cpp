/*
 * Keeps a surface with a software renderer on it and draws node trees into it through a render
 * context. Clearing and drawing each run a whole frame of their own, from beginFrame to flush.
 * Drawing does not clear first, so several draws pile up until the next clear.
 */
#include "render/SurfaceRenderTarget.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL_image.h>

namespace kite {

std::shared_ptr<SurfaceRenderTarget> SurfaceRenderTarget::create(int widthPixels, int heightPixels,
                                                                 float pointScale) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("RenderTarget: a %dx%d target has no pixels", widthPixels, heightPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        log("RenderTarget: cannot make a %dx%d target: %s", widthPixels, heightPixels, SDL_GetError());
        // The renderer may have failed after the surface was made, so the surface is freed here;
        // SDL ignores a null one.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_shared<SurfaceRenderTarget>(surface, renderer, pointScale);
}

SurfaceRenderTarget::SurfaceRenderTarget(SDL_Surface* surface, SDL_Renderer* renderer, float pointScale)
    : _surface(surface), _context(std::make_unique<RenderContext>(renderer, surface)),
      _pointScale(pointScale) {
    // Runs in the body because clear uses the context and the point scale, which must be set by
    // then.
    clear({0, 0, 0, 0});
}

SurfaceRenderTarget::~SurfaceRenderTarget() {
    // The renderer draws into the surface, so it goes first.
    _context.reset();
    SDL_FreeSurface(_surface);
}

void SurfaceRenderTarget::clear(Color4 color) {
    // Clearing writes the colour as it is (no blending), transparent included.
    _context->beginFrame(_pointScale, _surface->w, _surface->h);
    _context->clear(color);
    _context->flush();
}

void SurfaceRenderTarget::draw(Node& node) {
    _context->beginFrame(_pointScale, _surface->w, _surface->h);
    // The walk starts from a default transform and colour, so nothing from the node's parents is
    // passed in.
    node.visit(*_context, Affine{}, 1.0f, Color3{});
    _context->flush();
}

SDL_Surface* SurfaceRenderTarget::getSurface() {
    return _surface;
}

std::string SurfaceRenderTarget::savePng(const std::string& fileName) {
    // A name starting with a slash is used as it is; others go under the writable path. The path
    // used is returned, or an empty string on failure.
    std::string path = !fileName.empty() && fileName[0] == '/' ? fileName : Files::writablePath() + fileName;
    if (IMG_SavePNG(getSurface(), path.c_str()) != 0) {
        log("RenderTarget: cannot write %s: %s", path.c_str(), IMG_GetError());
        return "";
    }
    return path;
}

} // namespace kite
