/*
 * Writes solid colours straight into the rows of a surface of 32-bit pixels. Rectangles and
 * triangles are first cut to whole-pixel coordinates, then turned into one stretch of columns for
 * each row they cover, and fillRow writes that stretch. Vertical positions count rows of the whole
 * output, so firstRow is taken off before a row of the surface is addressed. Once the corners are
 * cut everything is integer arithmetic, so no rounding decides whether a pixel on a shared edge is
 * filled.
 */
#include "render/SolidFill.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kite {

namespace {

// Twice the corner, cut to a whole pixel: pixel centres then lie on odd numbers.
struct Corner {
    int64_t x;
    int64_t y;
};

// The cast cuts toward zero: 2.9 becomes 2 and is stored as 4, while the centre of column 2 is 5.
Corner cornerOf(SDL_FPoint p) {
    return {2 * static_cast<int64_t>(static_cast<int>(p.x)), 2 * static_cast<int64_t>(static_cast<int>(p.y))};
}

// Positive when (x, y) lies to the right of the way from a to b on a screen whose y grows
// downwards, negative to the left, 0 on the line.
int64_t cross(Corner a, Corner b, int64_t x, int64_t y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Whether the edge from a to b is a top or a left edge of a triangle turning that way.
bool topOrLeft(Corner a, Corner b, bool clockwise) {
    // With y growing downwards, a clockwise outline runs rightwards along its top edge and upwards
    // along its left ones; the other turn reverses both.
    if (clockwise) {
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    }
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t n, int64_t d) {
    // Division in C++ cuts toward zero, so a negative quotient with a remainder goes one lower: -7
    // / 4 gives -1, and the floor is -2.
    const int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// Writes `n` pixels; the compiler keeps a plain loop of words scalar.
void fillRow(uint32_t* p, int64_t n, uint32_t pixel) {
    int64_t i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(pixel));
    // The stores are unaligned because a stretch may begin at any column.
    for (; i + 16 <= n; i += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 8), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 12), four);
    }
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
    }
#endif
    // Writes the last one to three pixels, or the whole stretch without SSE2.
    for (; i < n; ++i) {
        p[i] = pixel;
    }
}

uint32_t* rowOf(SDL_Surface& to, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to.pixels) +
                                       static_cast<ptrdiff_t>(y) * to.pitch);
}

} // namespace

uint32_t SolidFill::pixelOf(const SDL_Surface& to, SDL_Color c) {
    return SDL_MapRGBA(to.format, c.r, c.g, c.b, c.a);
}

void SolidFill::all(SDL_Surface& to, uint32_t pixel) {
    for (int y = 0; y < to.h; ++y) {
        fillRow(rowOf(to, y), to.w, pixel);
    }
}

void SolidFill::rect(const SDL_FRect& r, SDL_Surface& to, int firstRow, uint32_t pixel) {
    const int64_t x = static_cast<int>(r.x);
    const int64_t y = static_cast<int>(r.y);
    const int64_t w = std::max(static_cast<int>(r.w), 1);
    const int64_t h = std::max(static_cast<int>(r.h), 1);
    const int x0 = static_cast<int>(std::max<int64_t>(x, 0));
    const int x1 = static_cast<int>(std::min<int64_t>(x + w, to.w));
    const int y0 = static_cast<int>(std::max<int64_t>(y - firstRow, 0));
    const int y1 = static_cast<int>(std::min<int64_t>(y + h - firstRow, to.h));
    // A rectangle wholly to the left or right of the surface leaves x0 >= x1 and writes nothing.
    for (int row = y0; row < y1 && x0 < x1; ++row) {
        fillRow(rowOf(to, row) + x0, x1 - x0, pixel);
    }
}

void SolidFill::triangle(SDL_FPoint pa, SDL_FPoint pb, SDL_FPoint pc, SDL_Surface& to, int firstRow,
                         uint32_t pixel) {
    const Corner d[3] = {cornerOf(pa), cornerOf(pb), cornerOf(pc)};
    const int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) {
        return;
    }
    const bool clockwise = area > 0;
    // Multiplying by the sign makes the inside positive for either turn, so the thresholds below
    // serve both.
    const int64_t sign = clockwise ? 1 : -1;
    // Edge k runs between the corners other than k; inside means every edge's function at the pixel
    // centre is at least its threshold (0 on a top or left edge, 1 elsewhere).
    struct Edge {
        Corner a;
        Corner b;
        int64_t threshold;
    };
    Edge edges[3];
    for (int k = 0; k < 3; ++k) {
        const Corner a = d[(k + 1) % 3];
        const Corner b = d[(k + 2) % 3];
        edges[k] = {a, b, topOrLeft(a, b, clockwise) ? 0 : 1};
    }
    const int64_t minY = std::min({d[0].y, d[1].y, d[2].y}) / 2;
    const int64_t maxY = std::max({d[0].y, d[1].y, d[2].y}) / 2;
    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}) / 2;
    const int64_t maxX = std::max({d[0].x, d[1].x, d[2].x}) / 2;
    const int y0 = static_cast<int>(std::max<int64_t>(minY - firstRow, 0));
    const int y1 = static_cast<int>(std::min<int64_t>(maxY - firstRow, to.h));
    const int64_t left = std::max<int64_t>(minX, 0);
    const int64_t right = std::min<int64_t>(maxX, to.w);
    for (int row = y0; row < y1; ++row) {
        const int64_t cy = 2 * (static_cast<int64_t>(row) + firstRow) + 1;
        int64_t first = left;
        int64_t end = right;
        for (const Edge& e : edges) {
            // The edge's function at column x is base + step * x.
            const int64_t step = -2 * (e.b.y - e.a.y) * sign;
            // Column x has its centre at 2x + 1, so column 0 is evaluated at 1 and each further
            // column adds two units of x.
            const int64_t base = cross(e.a, e.b, 1, cy) * sign;
            // A horizontal edge gives the whole row one value. Emptying the range is final, since
            // first only grows and end only shrinks.
            if (step == 0) {
                if (base < e.threshold) {
                    end = first;
                }
            } else if (step > 0) {
                // The smallest x with base + step * x >= threshold, a division rounded up: base
                // -6, step 4 and threshold 1 give -floorDiv(-7, 4) = 2.
                first = std::max(first, -floorDiv(base - e.threshold, step));
            } else {
                // One past the largest x that still passes. For corners (0,0), (4,0), (0,4) the
                // slanted edge has base 48, step -16 and threshold 1 in row 0, so end is
                // floorDiv(47, 16) + 1 = 3; column 3 has its centre on the edge and is left out.
                end = std::min(end, floorDiv(base - e.threshold, -step) + 1);
            }
        }
        if (first < end) {
            fillRow(rowOf(to, row) + first, end - first, pixel);
        }
    }
}

} // namespace kite
