#include "render/HeadlessView.h"

#include "engine/Log.h"

namespace kite {

std::unique_ptr<HeadlessView> HeadlessView::create(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        log("View: cannot create a %dx%d headless surface: %s", width, height, SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<HeadlessView>(surface, renderer);
}

HeadlessView::HeadlessView(SDL_Surface* surface, SDL_Renderer* renderer) : _surface(surface) {
    _context = std::make_unique<RenderContext>(renderer);
}

HeadlessView::~HeadlessView() {
    _context.reset();
    SDL_FreeSurface(_surface);
}

void HeadlessView::present() {
    SDL_RenderPresent(_context->getRenderer());
}

} // namespace kite
