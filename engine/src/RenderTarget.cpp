#include "engine/RenderTarget.h"

#include "engine/Director.h"
#include "render/SurfaceRenderTarget.h"

#include <cmath>

namespace kite {

std::shared_ptr<RenderTarget> RenderTarget::create(int widthPoints, int heightPoints) {
    float scale = Director::instance().getContentScaleFactor();
    return SurfaceRenderTarget::create(static_cast<int>(std::lround(widthPoints * scale)),
                                       static_cast<int>(std::lround(heightPoints * scale)), scale);
}

} // namespace kite
