/*
 * Blends a rectangle of one 32-bit surface onto another in software, stretched, mirrored and
 * tinted as asked. `draw` cuts the target to the rows it was given, then works row by row:
 * `stretchRow` mixes two source rows into a scratch row, or the source row is used directly if its
 * columns need no change, and the result is blended onto the output. The SSE2 paths and the plain
 * loops give the same values, so where a row is cut or split does not alter its colours.
 */
#include "render/ScaledCopy.h"

#include "render/LinearStretch.h"
#include "render/SurfaceCopy.h"

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kite {

namespace {

// The pitch is in bytes, so the offset is added before the cast to pixels.
const uint32_t* rowOf(const SDL_Surface& s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) +
                                             static_cast<ptrdiff_t>(y) * s.pitch);
}

// The taps of the columns a row is drawn in, with the second pixel's index (the first again where
// it weighs nothing, so that nothing past the row is read).
struct Column {
    int index;
    int next;
    // The second pixel's share in 128ths: 32 means 96 parts of `index` and 32 of `next`.
    int weight;
    // 128 - weight in the low 16 bits, weight in the high ones.
    int weights;
};

// Rows first, then along the row, each channel in weights of 128ths, rounded down once at the end
// as SDL's SSE2 scaler does.
void stretchRow(const uint32_t* top, const uint32_t* bottom, int rowWeight, const Column* columns, int width,
                uint32_t* out) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i keepRow = _mm_set1_epi16(static_cast<short>(LinearStretch::kOne - rowWeight));
    const __m128i downRow = _mm_set1_epi16(static_cast<short>(rowWeight));
    // One pixel's four channels, each a sum of its two columns' weighted values, in 32-bit lanes.
    auto channels = [&](const Column& c) {
        const __m128i upper = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(top[c.index])),
                                                 _mm_cvtsi32_si128(static_cast<int>(top[c.next])));
        const __m128i lower = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(bottom[c.index])),
                                                 _mm_cvtsi32_si128(static_cast<int>(bottom[c.next])));
        // Both columns' channels between the rows, then each channel's pair side by side.
        const __m128i down = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(upper, zero), keepRow),
                                           _mm_mullo_epi16(_mm_unpacklo_epi8(lower, zero), downRow));
        // The sums in `down` are at most 255 * 128 = 32640, so they fit the signed 16-bit lanes
        // that the multiply-add below reads. The shift by 8 bytes brings the second column's
        // channels beside the first's.
        const __m128i pairs = _mm_unpacklo_epi16(down, _mm_srli_si128(down, 8));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, _mm_set1_epi32(c.weights)), 14);
    };
    for (; x + 2 <= width; x += 2) {
        const __m128i two = _mm_packs_epi32(channels(columns[x]), channels(columns[x + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(two, two));
    }
    for (; x < width; ++x) {
        const __m128i one = _mm_packs_epi32(channels(columns[x]), zero);
        out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(one, one)));
    }
#endif
    // Without SSE2 this loop does the whole row; with it, nothing is left here. Both weights are
    // 128ths, so their product is undone by a shift of 14. With a row weight of 0, channels 100
    // and 200 and a column weight of 32: (12800 * 96 + 25600 * 32) >> 14 = 125.
    const uint32_t keepRow32 = LinearStretch::kOne - rowWeight;
    for (; x < width; ++x) {
        const Column& c = columns[x];
        const uint32_t keep = LinearStretch::kOne - c.weight;
        uint32_t pixel = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const uint32_t left =
                (top[c.index] >> shift & 255) * keepRow32 + (bottom[c.index] >> shift & 255) * rowWeight;
            const uint32_t right =
                (top[c.next] >> shift & 255) * keepRow32 + (bottom[c.next] >> shift & 255) * rowWeight;
            pixel |= ((left * keep + right * c.weight) >> 14) << shift;
        }
        out[x] = pixel;
    }
}

#ifdef __SSE2__
// v / 255 rounded down for products of two bytes, in 16-bit lanes.
inline __m128i by255(__m128i v) {
    // Exact up to 255 * 255: 65025 + 1 + 254 = 65280 still fits 16 bits and gives 255, while 254
    // gives 0 and 255 gives 1. The shifts must be logical, as products pass 32767.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// Two pixels in 16-bit lanes, tinted and blended as `blendTinted` does.
inline __m128i blendTintedPair(__m128i s, __m128i d, __m128i tint, __m128i alphaLanes) {
    const __m128i tinted = by255(_mm_mullo_epi16(s, tint));
    // Copies each pixel's alpha into all four of its lanes.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m128i premultiplied = by255(_mm_mullo_epi16(tinted, alpha));
    // Colours are multiplied by alpha, but alpha itself is taken as tinted, or it would be
    // squared.
    const __m128i source =
        _mm_or_si128(_mm_and_si128(alphaLanes, tinted), _mm_andnot_si128(alphaLanes, premultiplied));
    // For values up to 255, the xor with 255 is 255 - alpha.
    const __m128i rest = by255(_mm_mullo_epi16(d, _mm_xor_si128(alpha, _mm_set1_epi16(255))));
    return _mm_add_epi16(source, rest);
}
#endif

void blendTintedRow(uint32_t* dst, const uint32_t* src, int n, Color4 c) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i low =
            blendTintedPair(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint, alphaLanes);
        const __m128i high =
            blendTintedPair(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint, alphaLanes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(low, high));
    }
#endif
    // The up to three pixels left over, or the whole row without SSE2.
    for (; i < n; ++i) {
        dst[i] = ScaledCopy::blendTinted(src[i], dst[i], c);
    }
}

} // namespace

// Source over destination, for a source whose colours are not yet multiplied by alpha. Each
// product is rounded down on its own, which `blendTintedPair` repeats step by step; change both
// together. Red 200, opaque, with a tint of white at alpha 128 over red 50: 200 * 128 / 255 = 100,
// plus 127 * 50 / 255 = 24, gives 124.
uint32_t ScaledCopy::blendTinted(uint32_t src, uint32_t dst, Color4 c) {
    uint32_t r = (src & 255) * c.r / 255;
    uint32_t g = (src >> 8 & 255) * c.g / 255;
    uint32_t b = (src >> 16 & 255) * c.b / 255;
    const uint32_t a = (src >> 24) * c.a / 255;
    // Only a shortcut: multiplying by 255 / 255 changes nothing.
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    // A multiplied colour is at most a and the destination's share at most 255 - a, so no channel
    // exceeds 255 and carries into the next.
    const uint32_t na = 255 - a;
    return (r + na * (dst & 255) / 255) | (g + na * (dst >> 8 & 255) / 255) << 8 |
           (b + na * (dst >> 16 & 255) / 255) << 16 | (a + na * (dst >> 24) / 255) << 24;
}

void ScaledCopy::draw(const SDL_Surface& from, SDL_Rect source, SDL_Rect to, Color4 color, bool flipX,
                      bool flipY, SDL_Surface& rows, int firstRow) {
    // `rows` holds the output's rows from `firstRow` on, so y is counted within it while x needs
    // no shift. Only the target is cut; `source` has to lie inside `from`.
    const int x0 = std::max(to.x, 0);
    const int x1 = std::min(to.x + to.w, rows.w);
    const int y0 = std::max(to.y - firstRow, 0);
    const int y1 = std::min(to.y + to.h - firstRow, rows.h);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // A mirrored copy goes through the scaled rows' loop, which takes its columns from a table.
    const bool scaled = source.w != to.w || source.h != to.h || flipX;
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    const int width = x1 - x0;
    // Each drawing thread keeps its own.
    thread_local std::vector<Column> columns;
    thread_local std::vector<uint32_t> scaledRow;
    if (scaled) {
        const LinearStretch across(source.w, to.w);
        columns.resize(width);
        for (int x = 0; x < width; ++x) {
            // Taps are taken for the column within the whole target, not the cut part, so cutting
            // never shifts the picture. With to.x = -10 and to.w = 100, the first visible column
            // is 10, or 89 when mirrored.
            const int column = x0 - to.x + x;
            const LinearStretch::Tap tap = across.at(flipX ? to.w - 1 - column : column);
            columns[x] = {tap.index, tap.weight != 0 ? tap.index + 1 : tap.index, tap.weight,
                          (LinearStretch::kOne - tap.weight) | tap.weight << 16};
        }
        scaledRow.resize(width);
    }
    const LinearStretch down(source.h, to.h);
    for (int y = y0; y < y1; ++y) {
        auto* out = const_cast<uint32_t*>(rowOf(rows, y)) + x0;
        // Likewise counted within the whole target, so separately drawn bands join up. With
        // firstRow = 100, to.y = 90 and to.h = 40, row 0 is row 10 of the copy, or 29 when
        // flipped.
        const int outY = flipY ? to.h - 1 - (y + firstRow - to.y) : y + firstRow - to.y;
        const uint32_t* pixels = nullptr;
        if (scaled) {
            const LinearStretch::Tap tap = down.at(outY);
            const uint32_t* top = rowOf(from, source.y + tap.index) + source.x;
            // The row below is read only if it has weight, so the last source row never reaches
            // past the source.
            const uint32_t* bottom = tap.weight != 0 ? top + from.pitch / 4 : top;
            stretchRow(top, bottom, tap.weight, columns.data(), width, scaledRow.data());
            pixels = scaledRow.data();
        } else {
            pixels = rowOf(from, source.y + outY) + source.x + (x0 - to.x);
        }
        if (tinted) {
            blendTintedRow(out, pixels, width, color);
        } else {
            SurfaceCopy::blendRow(out, pixels, width);
        }
    }
}

} // namespace kite
