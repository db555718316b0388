#pragma once
#include "engine/View.h"
#include "render/RenderContext.h"

#include <SDL.h>
#include <memory>

namespace kite {

/// A view that draws through a RenderContext: the window or the headless surface.
class RenderView : public View {
public:
    /// The context of the view's renderer.
    RenderContext& getContext() { return *_context; }
    Size getFrameSize() const override;
    void drawFrame(Node* scene, float pointScale) override;
    void drawAndPresent(Node* scene, float pointScale) override;
    bool saveScreenshot(Node* scene, float pointScale, const std::string& path) override;
    /// Shows what was drawn.
    virtual void present() = 0;
    /// Copies what was drawn into a new RGBA surface (the caller frees it); null on failure. Call
    /// before `present`: a window's back buffer is undefined afterwards.
    SDL_Surface* readPixels();
    /// With true, frames are drawn only when something reads them (screenshots): headless runs
    /// show no one the other frames, and drawing changes nothing else.
    void setDrawOnDemand(bool on) { _onDemand = on; }
    bool drawsOnDemand() const { return _onDemand; }

protected:
    // The pixels drawn, where they lie in memory as an RGBA surface already; null otherwise.
    virtual SDL_Surface* drawnPixels() { return nullptr; }
    // Draws the scene without presenting it, so that a screenshot can read the same pixels.
    void render(Node* scene, float pointScale);
    std::unique_ptr<RenderContext> _context;
    bool _onDemand = false;
};

} // namespace kite
