/*
 * Splits a surface into horizontal bands and plays a draw list over them. The list is taken as
 * alternating runs of commands: those drawn by hand go to all bands in parallel, the others to the
 * single renderer. Bands are surfaces over the same pixel memory, so nothing is merged at the end.
 */
#include "render/SurfaceBands.h"

#include "engine/Log.h"

#include <limits>

namespace kite {

std::unique_ptr<SurfaceBands> SurfaceBands::create(SDL_Surface* surface, int count) {
    std::unique_ptr<SurfaceBands> bands(new SurfaceBands(count));
    bands->_surface = surface;
    for (int i = 0; i < count; ++i) {
        Band& band = bands->_bands[i];
        // Each band starts where the one before ends, so no row is missed or shared: 100 rows in 3
        // bands split at 33 and 66.
        const int top = surface->h * i / count;
        const int bottom = surface->h * (i + 1) / count;
        band.top = static_cast<float>(top);
        band.bottom = static_cast<float>(bottom);
        band.rows = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(surface->pixels) + top * surface->pitch, surface->w, bottom - top, 32,
            surface->pitch, SDL_PIXELFORMAT_RGBA32);
        if (band.rows == nullptr) {
            log("View: cannot make a band of rows %d to %d: %s", top, bottom, SDL_GetError());
            // The destructor frees the bands already made; the others are still null, which
            // SDL_FreeSurface ignores.
            return nullptr;
        }
    }
    return bands;
}

SurfaceBands::SurfaceBands(int count) : _bands(count), _workers(count - 1) {}

SurfaceBands::~SurfaceBands() {
    for (Band& band : _bands) {
        SDL_FreeSurface(band.rows);
    }
}

int SurfaceBands::play(const DrawList& list, SDL_Renderer* renderer,
                       const std::vector<SDL_Texture*>& textures, std::vector<int>& scratch) {
    const std::vector<DrawList::Command>& commands = list.getCommands();
    const float whole = std::numeric_limits<float>::infinity();
    int failures = 0;
    size_t first = 0;
    while (first < commands.size()) {
        size_t end = first;
        while (end < commands.size() && DrawList::drawnByHand(commands[end])) {
            ++end;
        }
        if (end > first) {
            // Each band has its own rows and scratch, so no two write to the same memory. All must
            // be finished before the renderer draws over them, or the order of the commands would
            // be lost.
            _workers.run(getCount(), [this, &list, &textures, first, end](int i) {
                Band& band = _bands[i];
                list.play(nullptr, textures, band.top, band.bottom, band.scratch,
                          {band.rows, static_cast<int>(band.top)}, first, end);
            });
        }
        first = end;
        while (end < commands.size() && !DrawList::drawnByHand(commands[end])) {
            ++end;
        }
        if (end > first) {
            // Infinite limits leave the rows uncut, and the target is the whole surface from row
            // 0.
            failures += list.play(renderer, textures, -whole, whole, scratch, {_surface, 0}, first, end);
        }
        first = end;
    }
    return failures;
}

} // namespace kite
