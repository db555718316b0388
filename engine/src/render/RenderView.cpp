/*
 * Draws a scene through the view's context, then either presents it or writes it to a PNG. Both
 * ways share `render`, which leaves a finished frame in the renderer's output without showing it.
 * A screenshot draws a frame of its own, so it also works when drawing on demand turns `drawFrame`
 * into a no-op, and it reads the pixels with no `present` in between.
 */
#include "render/RenderView.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <SDL_image.h>

namespace kite {

// In pixels, not points; `render` asks again for each frame, so a changed output size is picked
// up.
Size RenderView::getFrameSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_context->getRenderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void RenderView::render(Node* scene, float pointScale) {
    Size frame = getFrameSize();
    _context->beginFrame(pointScale, static_cast<int>(frame.width), static_cast<int>(frame.height));
    _context->clear({0, 0, 0, 255});
    // Without a scene the frame is plain black.
    if (scene != nullptr) {
        scene->visit(*_context, Affine{}, 1.0f, Color3{});
    }
    // The context holds triangles back until this call; pixels read before it would lack them.
    _context->flush();
}

void RenderView::drawFrame(Node* scene, float pointScale) {
    if (!_onDemand) {
        drawAndPresent(scene, pointScale);
    }
}

void RenderView::drawAndPresent(Node* scene, float pointScale) {
    render(scene, pointScale);
    present();
}

bool RenderView::saveScreenshot(Node* scene, float pointScale, const std::string& path) {
    render(scene, pointScale);
    // Written from where they are if they can be, without a copy of the frame.
    SDL_Surface* drawn = drawnPixels();
    SDL_Surface* pixels = drawn != nullptr ? drawn : readPixels();
    if (pixels == nullptr) {
        return false;
    }
    bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    if (!ok) {
        log("Director: cannot write the screenshot %s: %s", path.c_str(), IMG_GetError());
    }
    // A surface from `drawnPixels` is only borrowed; the copy from `readPixels` is ours to free.
    if (pixels != drawn) {
        SDL_FreeSurface(pixels);
    }
    return ok;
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
