#pragma once
#include "engine/Types.h"

#include <memory>
#include <string>

namespace kite {

class Node;

/// What the director draws into: a resizable window, or in headless runs a memory surface of the
/// same size. Both go through the same renderer, which the installed view backend supplies.
class View {
public:
    /// A window titled `title` (or the headless surface when the application runs headless).
    /// Null if it cannot be made (no display, no memory, no view backend); the reason is logged.
    static std::unique_ptr<View> create(const std::string& title);
    /// A headless surface of that many pixels, whatever the run (tests); null as for `create`.
    static std::unique_ptr<View> createHeadless(int width, int height);
    virtual ~View() = default;
    /// Size of the drawable area in pixels.
    virtual Size getFrameSize() const = 0;
    /// Whether this is the headless surface.
    virtual bool isHeadless() const = 0;
    /// Switches between window and full screen.
    virtual void toggleFullscreen() = 0;
    /// Draws a scene (null: an empty frame) at `pointScale` pixels per point and shows it; a view
    /// that draws on demand skips it.
    virtual void drawFrame(Node* scene, float pointScale) = 0;
    /// Draws a scene and shows it, on demand or not.
    virtual void drawAndPresent(Node* scene, float pointScale) = 0;
    /// Draws the scene and writes what it shows as a PNG file; false (logged) on failure.
    virtual bool saveScreenshot(Node* scene, float pointScale, const std::string& path) = 0;
};

} // namespace kite
