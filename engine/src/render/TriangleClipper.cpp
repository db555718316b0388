/*
 * Cuts textured triangles and rectangles to the output and splits those too large for the integer
 * arithmetic of SDL's software rasteriser. Classifying by bounding box tells which shapes need
 * cutting at all; a triangle is then cut against the four edges in turn, while an upright
 * rectangle just has its corners moved. For size, one test decides whether a triangle fits, and
 * both the recursive split and the grid count for quads rest on it. New corners get position,
 * colour and texture coordinates by linear interpolation, so the picture does not shift where it
 * is cut.
 */
#include "render/TriangleClipper.h"

#include <algorithm>
#include <cmath>

namespace kite {

namespace {
SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    // Adding 0.5 before the cast rounds to nearest: from 10 to 20 at t = 0.25 gives 12.5, stored
    // as 13. This relies on t lying in 0 to 1, which keeps the value within a byte.
    auto mix = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(x + (y - x) * t + 0.5f); };
    return {
        {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
        {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
         mix(a.color.a, b.color.a)},
        {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
         a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

float along(const SDL_Vertex& v, int axis) {
    return axis == 0 ? v.position.x : v.position.y;
}

// Where edge ab crosses the line `axis` = `bound`: exactly on the line, and the same point
// whichever way round the edge is walked, so that triangles sharing the edge share the cut.
SDL_Vertex cut(const SDL_Vertex& a, const SDL_Vertex& b, int axis, float bound) {
    // Orders the ends by x, then y, since interpolating from the other end could round differently
    // and open a crack between neighbours.
    const bool swap =
        b.position.x < a.position.x || (b.position.x == a.position.x && b.position.y < a.position.y);
    const SDL_Vertex& from = swap ? b : a;
    const SDL_Vertex& to = swap ? a : b;
    // The ends lie on different sides of the line, so the divisor is not zero. From x = -10 to 30
    // with the bound at 0, t is 10 / 40 = 0.25.
    SDL_Vertex out = lerp(from, to, (bound - along(from, axis)) / (along(to, axis) - along(from, axis)));
    (axis == 0 ? out.position.x : out.position.y) = bound;
    return out;
}

// One Sutherland-Hodgman pass: keeps the part of the polygon on the kept side of the line
// `axis` = `bound` (below it when `keepBelow`, above it otherwise).
void clipPlane(const std::vector<SDL_Vertex>& in, std::vector<SDL_Vertex>& out, int axis, float bound,
               bool keepBelow) {
    // The input and output must be different vectors, as the output is emptied first. An empty
    // input gives an empty output.
    out.clear();
    auto inside = [&](const SDL_Vertex& v) {
        // A corner exactly on the line counts as inside and is kept as it is.
        return keepBelow ? along(v, axis) <= bound : along(v, axis) >= bound;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const SDL_Vertex& a = in[i];
        const SDL_Vertex& b = in[(i + 1) % in.size()];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            out.push_back(cut(a, b, axis, bound));
        }
    }
}
} // namespace

bool TriangleClipper::fitsRasteriser(const SDL_Vertex triangle[3], int textureWidth, int textureHeight) {
    // SDL works in half pixels, so its doubled area is 8 times the area in pixels; it must stay,
    // times the largest texel coordinate, below 2^31. Half of that leaves room for rounding.
    constexpr double kLimit = 1073741824.0;
    const SDL_FPoint& a = triangle[0].position;
    const SDL_FPoint& b = triangle[1].position;
    const SDL_FPoint& c = triangle[2].position;
    // The absolute value makes the winding order irrelevant; doubles keep the products from losing
    // digits at large sizes.
    double area = std::abs((b.x - a.x) * static_cast<double>(c.y - a.y) -
                           (b.y - a.y) * static_cast<double>(c.x - a.x)) /
                  2;
    // Starts at 1, so the area stays bounded even for small or missing texture coordinates.
    double texel = 1;
    for (int i = 0; i < 3; ++i) {
        texel = std::max({texel, std::abs(triangle[i].tex_coord.x * static_cast<double>(textureWidth)),
                          std::abs(triangle[i].tex_coord.y * static_cast<double>(textureHeight))});
    }
    // With a 1024 pixel wide texture used up to its edge, the area must stay below about 130944
    // pixels: a right triangle with sides of 500 (125000) fits, one with sides of 600 (180000)
    // does not.
    return 8 * area * (texel + 1) < kLimit;
}

// Appends to the output without clearing it. Joining the midpoints of the sides gives four
// triangles of a quarter of the area each, with the winding kept, and each is tested again. The
// 180000 pixel triangle above becomes four of 45000, which fit.
void TriangleClipper::splitToFit(const SDL_Vertex triangle[3], int textureWidth, int textureHeight,
                                 std::vector<SDL_Vertex>& out) {
    if (fitsRasteriser(triangle, textureWidth, textureHeight)) {
        out.insert(out.end(), triangle, triangle + 3);
        return;
    }
    SDL_Vertex ab = lerp(triangle[0], triangle[1], 0.5f);
    SDL_Vertex bc = lerp(triangle[1], triangle[2], 0.5f);
    SDL_Vertex ca = lerp(triangle[2], triangle[0], 0.5f);
    const SDL_Vertex pieces[4][3] = {
        {triangle[0], ab, ca}, {ab, triangle[1], bc}, {ca, bc, triangle[2]}, {ab, bc, ca}};
    for (const auto& piece : pieces) {
        splitToFit(piece, textureWidth, textureHeight, out);
    }
}

// Returns a power of two n for a grid of n by n cells. A 2000x1000 quad with a 1024 pixel texture
// has triangles of 1000000 pixels: n = 2 leaves 250000, too much, and n = 4 leaves 62500, so the
// answer is 4. The search stops at 4096, which is returned untested.
int TriangleClipper::piecesPerSide(const SDL_Vertex quad[4], int textureWidth, int textureHeight) {
    const SDL_Vertex first[3] = {quad[0], quad[1], quad[2]};
    const SDL_Vertex second[3] = {quad[0], quad[2], quad[3]};
    int n = 1;
    // Each halving of the side quarters the area; a handful of rounds covers any quad on screen.
    while (n < 4096) {
        bool fits = true;
        for (const SDL_Vertex* triangle : {first, second}) {
            SDL_Vertex piece[3];
            for (int k = 0; k < 3; ++k) {
                piece[k] = triangle[k];
                // Only the position shrinks towards the first corner. The texture coordinates stay
                // those of the whole triangle, so the test uses the largest texel of the quad's
                // half rather than that of one cell.
                piece[k].position.x = quad[0].position.x + (triangle[k].position.x - quad[0].position.x) / n;
                piece[k].position.y = quad[0].position.y + (triangle[k].position.y - quad[0].position.y) / n;
            }
            fits = fits && fitsRasteriser(piece, textureWidth, textureHeight);
        }
        if (fits) {
            break;
        }
        n *= 2;
    }
    return n;
}

// s runs from corner 0 to 1 and from 3 to 2, t from the first of these sides to the second: (0, 0)
// gives corner 0 and (1, 1) corner 2.
SDL_Vertex TriangleClipper::bilinear(const SDL_Vertex quad[4], float s, float t) {
    SDL_Vertex bottom = lerp(quad[0], quad[1], s);
    SDL_Vertex top = lerp(quad[3], quad[2], s);
    return lerp(bottom, top, t);
}

bool TriangleClipper::clipRect(SDL_Vertex& topLeft, SDL_Vertex& bottomRight, float width, float height) {
    SDL_Vertex& a = topLeft;
    SDL_Vertex& b = bottomRight;
    // Rectangles that only touch the output or have no area are turned away unchanged, which also
    // keeps the divisions below from dividing by zero.
    if (a.position.x >= width || a.position.y >= height || b.position.x <= 0 || b.position.y <= 0 ||
        a.position.x >= b.position.x || a.position.y >= b.position.y) {
        return false;
    }
    auto cutAt = [](float& from, float& texFrom, float to, float texTo, float bound) {
        // The texture coordinate is moved first because it needs the old position. For x from -50
        // to 150 with texture 0 to 1 and a width of 100, the cuts give 0.25 on the left and 0.75
        // on the right.
        texFrom += (texTo - texFrom) * (bound - from) / (to - from);
        from = bound;
    };
    // The far ends are taken from before any cut, so the second cut does not build on the rounding
    // of the first.
    const SDL_Vertex a0 = a;
    const SDL_Vertex b0 = b;
    if (a.position.x < 0) {
        cutAt(a.position.x, a.tex_coord.x, b0.position.x, b0.tex_coord.x, 0);
    }
    if (a.position.y < 0) {
        cutAt(a.position.y, a.tex_coord.y, b0.position.y, b0.tex_coord.y, 0);
    }
    if (b.position.x > width) {
        cutAt(b.position.x, b.tex_coord.x, a0.position.x, a0.tex_coord.x, width);
    }
    if (b.position.y > height) {
        cutAt(b.position.y, b.tex_coord.y, a0.position.y, a0.tex_coord.y, height);
    }
    return true;
}

// Needs at least one vertex. It looks only at the bounding box, so a shape passing diagonally by a
// corner can be called Clipped and still have nothing left after clipping.
TriangleClipper::Result TriangleClipper::classify(const SDL_Vertex* vertices, int count) const {
    float minX = vertices[0].position.x, maxX = minX;
    float minY = vertices[0].position.y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, vertices[i].position.x);
        maxX = std::max(maxX, vertices[i].position.x);
        minY = std::min(minY, vertices[i].position.y);
        maxY = std::max(maxY, vertices[i].position.y);
    }
    if (minX >= 0 && minY >= 0 && maxX <= _width && maxY <= _height) {
        return Result::Inside;
    }
    if (maxX <= 0 || maxY <= 0 || minX >= _width || minY >= _height) {
        return Result::Outside;
    }
    return Result::Clipped;
}

// The four passes swap between the polygon and the scratch vector, and being even in number they
// end in the polygon. The scratch vector belongs to the object, so two threads must not clip with
// the same one.
void TriangleClipper::clip(const SDL_Vertex triangle[3], std::vector<SDL_Vertex>& polygon) {
    polygon.assign(triangle, triangle + 3);
    clipPlane(polygon, _scratch, 0, 0, false);
    clipPlane(_scratch, polygon, 0, _width, true);
    clipPlane(polygon, _scratch, 1, 0, false);
    clipPlane(_scratch, polygon, 1, _height, true);
    // Fewer than three corners cover no area; an empty polygon tells the caller that nothing is
    // left.
    if (polygon.size() < 3) {
        polygon.clear();
    }
}

} // namespace kite
