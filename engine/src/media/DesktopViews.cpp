/*
 * Forwards the engine's requests for windows, headless views and render targets to the renderer's
 * own factories, adding only the draw-on-demand setting.
 */
#include "media/DesktopViews.h"

#include "render/HeadlessView.h"
#include "render/SurfaceRenderTarget.h"
#include "render/WindowView.h"

namespace kite {

std::unique_ptr<View> DesktopViews::createWindow(const std::string& title, int width, int height) {
    return WindowView::create(title, width, height);
}

std::unique_ptr<View> DesktopViews::createHeadless(int width, int height, bool onDemand) {
    std::unique_ptr<HeadlessView> view = HeadlessView::create(width, height);
    // Creation may yield null, which is passed on to the caller; otherwise the drawing mode is set
    // before anyone else holds the view.
    if (view) {
        view->setDrawOnDemand(onDemand);
    }
    return view;
}

std::shared_ptr<RenderTarget> DesktopViews::createRenderTarget(int widthPixels, int heightPixels,
                                                               float pointScale) {
    return SurfaceRenderTarget::create(widthPixels, heightPixels, pointScale);
}

} // namespace kite
