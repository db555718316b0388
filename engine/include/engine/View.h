#pragma once
#include "engine/Types.h"

#include <memory>
#include <string>

namespace kite {

/// What the director draws into: a resizable window, or in headless runs a memory surface of the
/// same size. Both go through the same renderer.
class View {
public:
    /// A window titled `title` (or the headless surface when the application runs headless).
    /// Null if it cannot be made (no display, no memory); the reason is logged.
    static std::unique_ptr<View> create(const std::string& title);
    /// A headless surface of that many pixels, whatever the run (tests).
    static std::unique_ptr<View> createHeadless(int width, int height);
    virtual ~View() = default;
    /// Size of the drawable area in pixels.
    virtual Size getFrameSize() const = 0;
    /// Whether this is the headless surface.
    virtual bool isHeadless() const = 0;
    /// Switches between window and full screen.
    virtual void toggleFullscreen() = 0;
};

} // namespace kite
