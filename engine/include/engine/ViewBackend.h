#pragma once
#include "engine/RenderTarget.h"
#include "engine/View.h"

#include <memory>
#include <string>

namespace kite {

/// Makes what the director and the share cards draw into.
class ViewBackend {
public:
    virtual ~ViewBackend() = default;
    /// A window of about that many pixels (zero: a size that suits the screen); null (logged) if none
    /// can be opened.
    virtual std::unique_ptr<View> createWindow(const std::string& title, int width, int height) = 0;
    /// A surface of that many pixels in memory; with `onDemand` it draws only when a screenshot
    /// reads it. Null (logged) if it cannot be made.
    virtual std::unique_ptr<View> createHeadless(int width, int height, bool onDemand) = 0;
    /// An off-screen target of that many pixels; null (logged) if it cannot be made.
    virtual std::shared_ptr<RenderTarget> createRenderTarget(int widthPixels, int heightPixels,
                                                             float pointScale) = 0;
};

} // namespace kite
