#pragma once
#include "render/RenderView.h"

namespace kite {

/// The view of headless runs: SDL's software renderer on an RGBA surface in memory, drawn in bands
/// of rows by several threads at once, which make the pixels one of them makes alone.
class HeadlessView : public RenderView {
public:
    /// A surface of that many pixels drawn in that many bands (0: `defaultBandCount`); null (and
    /// logged) if it cannot be made.
    static std::unique_ptr<HeadlessView> create(int width, int height, int bands = 0);
    /// VORLO_RENDER_THREADS if it names a number from 1 to 64, or else the machine's cores, at most
    /// 4 (more are hardly faster: the frame's own work on the main thread takes about as long as a
    /// band's drawing); and no more than a band for every 32 rows of `height`.
    static int defaultBandCount(int height);
    HeadlessView(SDL_Surface* surface, SDL_Renderer* renderer, std::unique_ptr<SurfaceBands> bands);
    ~HeadlessView() override;
    bool isHeadless() const override { return true; }
    void toggleFullscreen() override {}
    void present() override;
    /// The surface drawn into.
    SDL_Surface* getSurface() const { return _surface; }

protected:
    SDL_Surface* drawnPixels() override { return _surface; }

private:
    SDL_Surface* _surface;
};

} // namespace kite
