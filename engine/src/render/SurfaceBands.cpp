/*
 * Draws one list of commands onto horizontal strips of a surface in parallel, with a software
 * renderer for each strip. Creation wraps the strips as surfaces over the same pixel memory and
 * registers an id for each renderer; playing fetches textures under that id and then draws. Each
 * job writes only to its own band, so the bands need no lock, and the failure counts are added up
 * once the jobs have ended.
 */
#include "render/SurfaceBands.h"

#include "engine/Log.h"
#include "render/RendererIds.h"
#include "render/Texture.h"

namespace kite {

std::unique_ptr<SurfaceBands> SurfaceBands::create(SDL_Surface* surface, int count) {
    std::unique_ptr<SurfaceBands> bands(new SurfaceBands(count));
    for (int i = 0; i < count; ++i) {
        Band& band = bands->_bands[i];
        // A band's bottom is the same expression as the next band's top, so rounding leaves no gap
        // or overlap: 100 rows in 3 bands give 0 to 33, 33 to 66 and 66 to 100.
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
            // The destructor frees the bands made so far; those not reached still hold null
            // pointers.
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
            // The id goes first: a Texture destroyed later must find it dead, because the renderer
            // takes its textures with it. The rows go last, since the renderer draws into them.
            RendererIds::remove(band.id);
            SDL_DestroyRenderer(band.renderer);
        }
        SDL_FreeSurface(band.rows);
    }
}

int SurfaceBands::play(const DrawList& list) {
    // Each band makes the textures it draws on its own thread: a picture still decoding is waited
    // for by all at once, and the copies are made side by side.
    const std::vector<DrawList::Command>& commands = list.getCommands();
    _workers.run(getCount(), [this, &list, &commands](int i) {
        Band& band = _bands[i];
        // One slot per command, null where this band needs no texture, so k indexes both lists
        // alike.
        band.textures.assign(commands.size(), nullptr);
        for (size_t k = 0; k < commands.size(); ++k) {
            const DrawList::Command& c = commands[k];
            if (DrawList::needsTexture(c, true) && DrawList::reaches(c, band.top, band.bottom)) {
                band.textures[k] = c.texture->get(band.renderer, band.id);
            }
        }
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
