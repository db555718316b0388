#pragma once
#include "render/DrawList.h"
#include "render/WorkerPool.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kite {

/// SDL software renderers that draw one surface together, each its own band of rows on a thread of
/// its own, making the pixels one renderer would make alone.
///
/// Each band's renderer draws into the band's rows of the surface and has its viewport moved up by
/// the band's top, so that it takes the coordinates of the whole surface: SDL adds that offset in
/// whole pixels after its own rounding, and cuts scaled copies only after it has scaled them.
/// Every renderer holds its own copy of each texture SDL draws for it; what is drawn by hand (plain
/// copies, turned sprites) reads the pictures' own pixels.
class SurfaceBands {
public:
    /// `count` bands over `surface` (an RGBA32 surface that outlives them); null (and logged) if a
    /// renderer cannot be made.
    static std::unique_ptr<SurfaceBands> create(SDL_Surface* surface, int count);
    ~SurfaceBands();
    SurfaceBands(const SurfaceBands&) = delete;
    SurfaceBands& operator=(const SurfaceBands&) = delete;
    int getCount() const { return static_cast<int>(_bands.size()); }
    /// Plays the list on every band at once; returns when all are done, with the number of SDL
    /// calls that failed.
    int play(const DrawList& list);

private:
    struct Band {
        SDL_Surface* rows = nullptr;
        SDL_Renderer* renderer = nullptr;
        uint64_t id = 0;
        float top = 0;
        float bottom = 0;
        std::vector<SDL_Texture*> textures;
        std::vector<int> scratch;
        int failures = 0;
    };
    explicit SurfaceBands(int count);

    std::vector<Band> _bands;
    WorkerPool _workers;
};

} // namespace kite
