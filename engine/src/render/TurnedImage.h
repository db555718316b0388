#pragma once
#include "engine/Types.h"
#include "render/SurfaceCopy.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace kite {

class Texture;

/// A turned (or sheared) sprite drawn by hand: the pixels whose centres lie inside the
/// parallelogram of its corners take its texture's pixel under them, tinted, as SDL's triangles
/// take them, at a fraction of the cost.
///
/// Drawn alike frame after frame, it becomes an upright image with corner 0 on a whole pixel, so
/// that the image can be copied pixel for pixel to wherever the sprite moves; it lands within half
/// a pixel of the sprite's own place.
class TurnedImage {
public:
    struct Shape {
        std::shared_ptr<Texture> texture;
        /// The texture's pixel coordinates at corner 0 and at the ends of the two edges from it.
        SDL_Point texel0{};
        SDL_Point texelFirst{};
        SDL_Point texelSecond{};
        /// The two edges from corner 0 in pixels.
        SDL_FPoint first{};
        SDL_FPoint second{};
        Color4 color;
    };

    /// Where corner 0 lies in the image.
    static SDL_Point origin(const Shape& shape);
    /// The image's size in pixels.
    static SDL_Point size(const Shape& shape);
    /// The image (null, logged, if it cannot be made): the pixels whose centres lie inside the
    /// parallelogram take the texture's pixel under them, times the colour; the rest are clear.
    /// `inside` gets the columns of each row that lie inside.
    static std::shared_ptr<Texture> make(const Shape& shape, std::vector<SurfaceCopy::Span>& inside);
    /// Draws the shape with corner 0 at `corner` of an output whose row `firstRow` is row 0 of `to`,
    /// blended over it or written as it is (the pixels inside it only), cut to `to`; `inside`, if
    /// given, gets the columns of each row of `to` that lie inside. Eight pixels at a time where the
    /// processor has AVX2, unless `oneAtATime` (the reference of that loop).
    static void draw(const Shape& shape, SDL_FPoint corner, SDL_Surface& to, int firstRow, bool blend,
                     std::vector<SurfaceCopy::Span>* inside = nullptr, bool oneAtATime = false);
};

} // namespace kite
