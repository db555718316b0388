/*
 * Turns a size in points into whole pixels and has the view backend make a render target of it, or
 * returns null without that backend.
 */
#include "engine/RenderTarget.h"

#include "engine/Backends.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ViewBackend.h"

#include <cmath>

namespace kite {

std::shared_ptr<RenderTarget> RenderTarget::create(int widthPoints, int heightPoints) {
    if (backends().views == nullptr) {
        log("RenderTarget: nothing to draw a picture with here");
        return nullptr;
    }
    float scale = Director::instance().getContentScaleFactor();
    // Rounded, not truncated: 101 points at a scale of 1.5 make 152 pixels.
    return backends().views->createRenderTarget(static_cast<int>(std::lround(widthPoints * scale)),
                                                static_cast<int>(std::lround(heightPoints * scale)), scale);
}

} // namespace kite
