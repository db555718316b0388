#include "render/SurfaceBands.h"

#include "engine/Log.h"
#include "render/RendererIds.h"
#include "render/Texture.h"

namespace kite {

std::unique_ptr<SurfaceBands> SurfaceBands::create(SDL_Surface* surface, int count) {
    std::unique_ptr<SurfaceBands> bands(new SurfaceBands(count));
    for (int i = 0; i < count; ++i) {
        Band& band = bands->_bands[i];
        const int top = surface->h * i / count;
        const int bottom = surface->h * (i + 1) / count;
        band.top = static_cast<float>(top);
        band.bottom = static_cast<float>(bottom);
        band.rows = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(surface->pixels) + top * surface->pitch, surface->w, bottom - top, 32,
            surface->pitch, SDL_PIXELFORMAT_RGBA32);
        band.renderer = band.rows != nullptr ? SDL_CreateSoftwareRenderer(band.rows) : nullptr;
        if (band.renderer == nullptr) {
            log("View: cannot make a renderer for rows %d to %d: %s", top, bottom, SDL_GetError());
            return nullptr;
        }
        band.id = RendererIds::add();
        const SDL_Rect whole{0, -top, surface->w, surface->h};
        SDL_RenderSetViewport(band.renderer, &whole);
    }
    return bands;
}

SurfaceBands::SurfaceBands(int count) : _bands(count), _workers(count - 1) {}

SurfaceBands::~SurfaceBands() {
    for (Band& band : _bands) {
        if (band.renderer != nullptr) {
            RendererIds::remove(band.id);
            SDL_DestroyRenderer(band.renderer);
        }
        SDL_FreeSurface(band.rows);
    }
}

int SurfaceBands::play(const DrawList& list) {
    // Textures are made here, on this thread, for the bands that draw them; the threads only draw.
    const std::vector<DrawList::Command>& commands = list.getCommands();
    for (Band& band : _bands) {
        band.textures.assign(commands.size(), nullptr);
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawList::Command& c = commands[i];
            if (DrawList::needsTexture(c, true) && DrawList::reaches(c, band.top, band.bottom)) {
                band.textures[i] = c.texture->get(band.renderer, band.id);
            }
        }
    }
    _workers.run(getCount(), [this, &list](int i) {
        Band& band = _bands[i];
        band.failures = list.play(band.renderer, band.textures, band.top, band.bottom, band.scratch,
                                  {band.rows, static_cast<int>(band.top)});
    });
    int failures = 0;
    for (const Band& band : _bands) {
        failures += band.failures;
    }
    return failures;
}

} // namespace kite
