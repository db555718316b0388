/*
 * Draws the running scene into a RenderView, then either presents it or reads the pixels back and
 * writes them as a PNG. Both paths go through renderScene, which returns null if there is no view
 * or it is of another kind.
 */
#include "engine/Director.h"
#include "engine/Log.h"
#include "render/RenderView.h"

#include <SDL_image.h>

namespace kite {

namespace {
// Draws the scene without presenting it, so that a screenshot can read the same pixels.
RenderView* renderScene(View* view, Scene* scene, float pointScale) {
    auto* target = dynamic_cast<RenderView*>(view);
    if (target == nullptr) {
        return nullptr;
    }
    RenderContext& ctx = target->getContext();
    Size frame = target->getFrameSize();
    ctx.beginFrame(pointScale, static_cast<int>(frame.width), static_cast<int>(frame.height));
    ctx.clear({0, 0, 0, 255});
    if (scene != nullptr) {
        scene->visit(ctx, Affine{}, 1.0f, Color3{});
    }
    ctx.flush();
    return target;
}
} // namespace

void Director::draw() {
    auto* target = dynamic_cast<RenderView*>(_view.get());
    // A view that draws on demand is left alone here, while saveScreenshot renders into it all the
    // same.
    if (target != nullptr && !target->drawsOnDemand()) {
        renderScene(target, _scene.get(), getPointScale());
        target->present();
    }
}

bool Director::saveScreenshot(const std::string& path) {
    // The scene is rendered afresh, so a screenshot does not depend on an earlier draw.
    RenderView* target = renderScene(_view.get(), _scene.get(), getPointScale());
    if (target == nullptr) {
        log("Director: no view to take a screenshot of (%s)", path.c_str());
        return false;
    }
    SDL_Surface* pixels = target->readPixels();
    if (pixels == nullptr) {
        return false;
    }
    bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    if (!ok) {
        log("Director: cannot write the screenshot %s: %s", path.c_str(), IMG_GetError());
    }
    // The surface is freed whether or not the file was written, after the error text has been
    // read.
    SDL_FreeSurface(pixels);
    return ok;
}

} // namespace kite
