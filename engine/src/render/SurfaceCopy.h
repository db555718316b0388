#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kite {

/// Unscaled, untinted copies of RGBA32 pictures blended over an RGBA32 surface, pixel for pixel as
/// SDL's own blended copy makes them, several times faster.
///
/// SDL blends such a copy one pixel at a time; these loops take whole vectors of pixels, and skip
/// the rows (or the parts of rows) of a picture that are fully transparent.
class SurfaceCopy {
public:
    /// The columns [first, end) of a picture's row outside which every pixel is fully transparent.
    struct Span {
        int first = 0;
        int end = 0;
    };

    /// Blends `n` pixels over `n` others, with the rounding of SDL's blended copy on this machine.
    static void blendRow(uint32_t* dst, const uint32_t* src, int n);
    /// The same four pixels at a time, for processors without AVX2.
    static void blendRowWithoutAvx2(uint32_t* dst, const uint32_t* src, int n);
    /// The same one pixel at a time: the reference of the loops above.
    static uint32_t blendPixel(uint32_t src, uint32_t dst);
    /// The spans of every row of `picture` (empty for a row with nothing to show).
    static std::vector<Span> findSpans(const SDL_Surface& picture);
    /// Blends the `source` pixels of `from` over `to` with their top left at `at`, given in the
    /// coordinates of an output whose row `firstRow` is row 0 of `to`; cut to `to`. With `spans`
    /// (one per row of `from`), the transparent parts of the rows are skipped.
    static void blend(const SDL_Surface& from, SDL_Rect source, SDL_Surface& to, SDL_Point at, int firstRow,
                      const std::vector<Span>* spans = nullptr);
};

} // namespace kite
