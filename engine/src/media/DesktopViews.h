#pragma once
#include "engine/ViewBackend.h"

namespace kite {

/// SDL windows, software-rendered surfaces in memory and software render targets.
class DesktopViews : public ViewBackend {
public:
    std::unique_ptr<View> createWindow(const std::string& title, int width, int height) override;
    std::unique_ptr<View> createHeadless(int width, int height, bool onDemand) override;
    std::shared_ptr<RenderTarget> createRenderTarget(int widthPixels, int heightPixels,
                                                     float pointScale) override;
};

} // namespace kite
