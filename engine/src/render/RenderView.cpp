#include "render/RenderView.h"

#include "engine/Log.h"

namespace kite {

Size RenderView::getFrameSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_context->getRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Surface* RenderView::readPixels() {
    Size size = getFrameSize();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.width), static_cast<int>(size.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        log("View: cannot make a %gx%g picture: %s", size.width, size.height, SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderReadPixels(_context->getRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels,
                             out->pitch) != 0) {
        log("View: cannot read the pixels: %s", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

} // namespace kite
