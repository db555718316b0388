#pragma once
#include <SDL.h>

#include <vector>

namespace kite {

/// Prepares triangles in pixels for SDL's rasteriser: cuts them to the output rectangle
/// [0, width] x [0, height] and splits textured ones too large for its fixed-point maths.
///
/// SDL's software renderer (2.26) multiplies a texel coordinate by twice the triangle's area in
/// 32 bits: a big sprite from a big atlas then samples the wrong texels, and far outside the
/// surface it reads outside the picture and crashes. Drawing what no one sees also costs time.
/// Positions, colours and texture coordinates are interpolated along every cut.
class TriangleClipper {
public:
    enum class Result { Inside, Outside, Clipped };
    TriangleClipper(float width, float height) : _width(width), _height(height) {}
    /// Whether the box of these points lies wholly inside or wholly outside the output.
    Result classify(const SDL_Vertex* vertices, int count) const;
    /// Cuts a triangle to the output: the corners of the convex polygon left (none if it vanished).
    void clip(const SDL_Vertex triangle[3], std::vector<SDL_Vertex>& polygon);
    /// Whether SDL can draw this triangle from a texture of that many pixels without overflowing.
    static bool fitsRasteriser(const SDL_Vertex triangle[3], int textureWidth, int textureHeight);
    /// Appends the triangle to `out`, split into quarters (again and again) until every piece fits
    /// the rasteriser.
    static void splitToFit(const SDL_Vertex triangle[3], int textureWidth, int textureHeight,
                           std::vector<SDL_Vertex>& out);
    /// How many pieces along each side a quad (corners in order around it) must be cut into so
    /// that both triangles of every piece fit the rasteriser; 1 if it fits whole.
    static int piecesPerSide(const SDL_Vertex quad[4], int textureWidth, int textureHeight);
    /// The point of a quad at (s, t): corner 0 at (0, 0), 1 at (1, 0), 2 at (1, 1), 3 at (0, 1).
    static SDL_Vertex bilinear(const SDL_Vertex quad[4], float s, float t);
    /// Cuts the rectangle between its top-left and bottom-right corners to [0, width] x
    /// [0, height], texture coordinates with it; false if nothing is left.
    static bool clipRect(SDL_Vertex& topLeft, SDL_Vertex& bottomRight, float width, float height);
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }

private:
    float _width;
    float _height;
    std::vector<SDL_Vertex> _scratch;
};

} // namespace kite
