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
    /// Shows what was drawn.
    virtual void present() = 0;
    /// Copies what was drawn into a new RGBA surface (the caller frees it); null on failure. Call
    /// before `present`: a window's back buffer is undefined afterwards.
    SDL_Surface* readPixels();

protected:
    std::unique_ptr<RenderContext> _context;
};

} // namespace kite
