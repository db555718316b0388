#pragma once
#include "engine/RenderTarget.h"
#include "render/RenderContext.h"

#include <SDL.h>
#include <memory>

namespace kite {

/// A render target drawn by SDL's software renderer into its own RGBA surface, so that it makes
/// the same pixels in the window and in headless runs.
class SurfaceRenderTarget : public RenderTarget {
public:
    /// A transparent target of that many pixels; null (and logged) if it cannot be made.
    static std::shared_ptr<SurfaceRenderTarget> create(int widthPixels, int heightPixels, float pointScale);
    SurfaceRenderTarget(SDL_Surface* surface, SDL_Renderer* renderer, float pointScale);
    ~SurfaceRenderTarget() override;
    void clear(Color4 color) override;
    void draw(Node& node) override;
    std::string savePng(const std::string& fileName) override;
    /// The pixels drawn so far.
    SDL_Surface* getSurface();

private:
    SDL_Surface* _surface;
    std::unique_ptr<RenderContext> _context;
    float _pointScale;
};

} // namespace kite
