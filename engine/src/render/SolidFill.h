#pragma once
#include <SDL.h>

#include <cstdint>

namespace kite {

/// Opaque fills written straight into an RGBA32 surface: rectangles and triangles of one colour,
/// with the pixels SDL's software renderer gives them, at the cost of writing the pixels alone.
///
/// A triangle's corners are cut to whole pixels first, and a pixel is filled when its centre lies
/// inside, or on an edge at the top or left, so that triangles sharing an edge fill each pixel
/// along it once. Coordinates are those of an output whose row `firstRow` is row 0 of `to`; what
/// lies outside `to` is left alone.
class SolidFill {
public:
    /// The pixel value of a colour in `to`'s format.
    static uint32_t pixelOf(const SDL_Surface& to, SDL_Color color);
    /// Every pixel of `to`.
    static void all(SDL_Surface& to, uint32_t pixel);
    /// The pixels of `rect`, its corner and size cut to whole pixels (at least one each way).
    static void rect(const SDL_FRect& rect, SDL_Surface& to, int firstRow, uint32_t pixel);
    /// The pixels of the triangle of these three corners.
    static void triangle(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Surface& to, int firstRow,
                         uint32_t pixel);
};

} // namespace kite
