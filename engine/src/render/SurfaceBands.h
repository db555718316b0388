#pragma once
#include "render/DrawList.h"
#include "render/WorkerPool.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace kite {

/// Threads that draw one surface together, each its own band of rows, making the pixels one
/// renderer would make alone.
///
/// What is drawn by hand (fills, copies, turned sprites, solid polygons) is drawn by every band
/// at once into its own rows, in the coordinates of the whole surface. What only SDL draws goes
/// to the one renderer of the whole surface in between, so that every picture has one texture
/// however many bands there are.
class SurfaceBands {
public:
    /// `count` bands over `surface` (an RGBA32 surface that outlives them); null (and logged) if
    /// they cannot be made.
    static std::unique_ptr<SurfaceBands> create(SDL_Surface* surface, int count);
    ~SurfaceBands();
    SurfaceBands(const SurfaceBands&) = delete;
    SurfaceBands& operator=(const SurfaceBands&) = delete;
    int getCount() const { return static_cast<int>(_bands.size()); }
    /// Plays the list, the parts drawn by hand on every band at once and the rest on `renderer`
    /// (which draws the whole surface; `textures[i]` is command i's texture on it); returns when
    /// all is done, with the number of SDL calls that failed.
    int play(const DrawList& list, SDL_Renderer* renderer, const std::vector<SDL_Texture*>& textures,
             std::vector<int>& scratch);

private:
    struct Band {
        SDL_Surface* rows = nullptr;
        float top = 0;
        float bottom = 0;
        std::vector<int> scratch;
    };
    explicit SurfaceBands(int count);

    SDL_Surface* _surface = nullptr;
    std::vector<Band> _bands;
    WorkerPool _workers;
};

} // namespace kite
