/*
 * Sets up software drawing into a surface in memory. `create` makes the surface, its renderer and,
 * for more than one band, the band set. The render context takes over the renderer and bands,
 * while the view keeps the surface.
 */
#include "render/HeadlessView.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace kite {

namespace {
constexpr int kMaxBands = 4;
constexpr int kMinRowsPerBand = 32;
} // namespace

int HeadlessView::defaultBandCount(int height) {
    int count = std::min(static_cast<int>(std::thread::hardware_concurrency()), kMaxBands);
    if (const char* forced = std::getenv("VORLO_RENDER_THREADS")) {
        char* end = nullptr;
        const long n = std::strtol(forced, &end, 10);
        // Refuses empty text and trailing characters, such as "4x".
        if (end != forced && *end == '\0' && n >= 1 && n <= 64) {
            count = static_cast<int>(n);
        } else {
            log("View: VORLO_RENDER_THREADS=%s is not a number from 1 to 64; ignored", forced);
        }
    }
    // With 4 cores and 100 rows, 100 / 32 allows 3 bands. An unknown core count, reported as 0,
    // becomes 1.
    return std::clamp(count, 1, std::max(1, height / kMinRowsPerBand));
}

std::unique_ptr<HeadlessView> HeadlessView::create(int width, int height, int bands) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        log("View: cannot create a %dx%d headless surface: %s", width, height, SDL_GetError());
        // Null here if the surface itself failed, which SDL ignores.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // A count asked for is limited only to one band per row, not by `kMinRowsPerBand`.
    const int count = bands > 0 ? std::min(bands, height) : defaultBandCount(height);
    std::unique_ptr<SurfaceBands> set;
    if (count > 1) {
        // Without them the one renderer draws everything, slower but the same.
        set = SurfaceBands::create(surface, count);
    }
    return std::make_unique<HeadlessView>(surface, renderer, std::move(set));
}

HeadlessView::HeadlessView(SDL_Surface* surface, SDL_Renderer* renderer, std::unique_ptr<SurfaceBands> bands)
    : _surface(surface) {
    _context = std::make_unique<RenderContext>(renderer, surface, std::move(bands));
}

HeadlessView::~HeadlessView() {
    // The context destroys the renderer, which draws into the surface, so it must go first.
    _context.reset();
    SDL_FreeSurface(_surface);
}

void HeadlessView::present() {
    SDL_RenderPresent(_context->getRenderer());
}

} // namespace kite
