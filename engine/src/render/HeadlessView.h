#pragma once
#include "render/RenderView.h"

namespace kite {

/// The view of headless runs: SDL's software renderer on an RGBA surface in memory.
class HeadlessView : public RenderView {
public:
    /// A surface of that many pixels; null (and logged) if it cannot be made.
    static std::unique_ptr<HeadlessView> create(int width, int height);
    HeadlessView(SDL_Surface* surface, SDL_Renderer* renderer);
    ~HeadlessView() override;
    bool isHeadless() const override { return true; }
    void toggleFullscreen() override {}
    void present() override;
    /// The surface drawn into.
    SDL_Surface* getSurface() const { return _surface; }

private:
    SDL_Surface* _surface;
};

} // namespace kite
