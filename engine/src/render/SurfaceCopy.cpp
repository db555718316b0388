#include "render/SurfaceCopy.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KITE_AVX2_BLEND 1
#endif

namespace kite {

// With alpha 128, a source channel of 200 over 100 gives (200 * 128 >> 8) + (100 * 127 >> 8) = 100
// + 49 = 149. The alpha channel over an opaque target gives 127 + 126 = 253, so the target does
// not stay at 255. The two parts add up to at most 254, so no channel carries into the next.
uint32_t SurfaceCopy::blendPixel(uint32_t src, uint32_t dst) {
    const uint32_t a = src >> 24;
    // Both ends need their own case, because the shift by 8 would darken them: a channel of 255
    // kept at full weight would come out as 255 * 255 >> 8 = 254.
    if (a == 0) {
        return dst;
    }
    if (a == 255) {
        return src;
    }
    // Each channel's two products are rounded down on their own, and the alpha channel takes the
    // source alpha times 255, as SDL does on x86.
    const uint32_t na = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t weight = shift == 24 ? 255 : a;
        out |= ((((src >> shift) & 255) * weight >> 8) + (((dst >> shift) & 255) * na >> 8)) << shift;
    }
    return out;
}

#ifdef KITE_AVX2_BLEND
namespace {

// Source times alpha plus target times 255 - alpha, each rounded down, in 16-bit lanes; the alpha
// channel's lanes take the source times 255. The channels come in the high bytes of their lanes, so
// that the high half of each product is the product divided by 256.
__attribute__((target("avx2"))) inline __m256i mixAvx2(__m256i s, __m256i d, __m256i a) {
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i sw = _mm256_mulhi_epu16(s, _mm256_or_si256(a, alphaLanes));
    const __m256i dw = _mm256_mulhi_epu16(d, _mm256_xor_si256(a, _mm256_set1_epi16(255)));
    return _mm256_add_epi16(sw, dw);
}

__attribute__((target("avx2"))) inline __m256i load(const uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Eight pixels blended over eight others.
__attribute__((target("avx2"))) inline __m256i mixEightAvx2(__m256i s, __m256i d, __m256i a) {
    const __m256i zero = _mm256_setzero_si256();
    // Within each half: the alpha of each pixel in the four 16-bit lanes of its channels.
    const __m256i pair = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i low = mixAvx2(_mm256_unpacklo_epi8(zero, s), _mm256_unpacklo_epi8(zero, d),
                                _mm256_unpacklo_epi32(pair, pair));
    const __m256i high = mixAvx2(_mm256_unpackhi_epi8(zero, s), _mm256_unpackhi_epi8(zero, d),
                                 _mm256_unpackhi_epi32(pair, pair));
    const __m256i mixed = _mm256_packus_epi16(low, high);
    const __m256i none = _mm256_cmpeq_epi32(a, zero);
    const __m256i full = _mm256_cmpeq_epi32(a, _mm256_set1_epi32(255));
    return _mm256_blendv_epi8(_mm256_blendv_epi8(mixed, d, none), s, full);
}

// Eight pixels at a time where the processor has AVX2, rows of at least eight; the last eight are
// worked out from the target's pixels before the rest is written, so that the pixels they share
// with the eight before them are blended once.
__attribute__((target("avx2"))) void blendAvx2(uint32_t* dst, const uint32_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i lastSource = load(src + n - 8);
    const __m256i last = mixEightAvx2(lastSource, load(dst + n - 8), _mm256_srli_epi32(lastSource, 24));
    for (int i = 0; i + 8 <= n; i += 8) {
        const __m256i s = load(src + i);
        const __m256i a = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) {
            continue;
        }
        const __m256i out =
            _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, opaque)) == -1 ? s : mixEightAvx2(s, load(dst + i), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 8), last);
}

// Asked once at start-up rather than for each row.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

} // namespace
#endif

void SurfaceCopy::blendRow(uint32_t* dst, const uint32_t* src, int n) {
#ifdef KITE_AVX2_BLEND
    if (kHasAvx2 && n >= 8) {
        blendAvx2(dst, src, n);
        return;
    }
#endif
    blendRowWithoutAvx2(dst, src, n);
}

void SurfaceCopy::blendRowWithoutAvx2(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i ones = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i none = _mm_cmpeq_epi32(a, zero);
        const __m128i full = _mm_cmpeq_epi32(a, opaque);
        if (_mm_movemask_epi8(none) == 0xffff) {
            continue;
        }
        __m128i out = s;
        if (_mm_movemask_epi8(full) != 0xffff) {
            // The alpha of each pixel in all four 16-bit lanes of its channels.
            const __m128i pair = _mm_or_si128(a, _mm_slli_epi32(a, 16));
            const __m128i aLow = _mm_unpacklo_epi32(pair, pair);
            const __m128i aHigh = _mm_unpackhi_epi32(pair, pair);
            // The channels in the high bytes of their lanes: the high half of a product is the
            // product divided by 256.
            auto mix = [&](__m128i sv, __m128i dv, __m128i av) {
                const __m128i sw = _mm_mulhi_epu16(sv, _mm_or_si128(av, alphaLanes));
                const __m128i dw = _mm_mulhi_epu16(dv, _mm_xor_si128(av, ones));
                return _mm_add_epi16(sw, dw);
            };
            const __m128i low = mix(_mm_unpacklo_epi8(zero, s), _mm_unpacklo_epi8(zero, d), aLow);
            const __m128i high = mix(_mm_unpackhi_epi8(zero, s), _mm_unpackhi_epi8(zero, d), aHigh);
            const __m128i mixed = _mm_packus_epi16(low, high);
            out = _mm_or_si128(
                _mm_and_si128(full, s),
                _mm_andnot_si128(full, _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, mixed))));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < n; ++i) {
        dst[i] = blendPixel(src[i], dst[i]);
    }
}

// Only the two ends of a row are trimmed; transparent pixels between visible ones stay in the
// span. Alphas 0, 0, 9, 0, 7, 0 give [2, 5). The rows are read as 32-bit pixels with alpha in the
// top byte, so the picture must already be RGBA32.
std::vector<SurfaceCopy::Span> SurfaceCopy::findSpans(const SDL_Surface& picture) {
    std::vector<Span> spans(picture.h);
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) +
                                                            static_cast<size_t>(y) * picture.pitch);
        int first = 0;
        while (first < picture.w && (row[first] >> 24) == 0) {
            ++first;
        }
        int end = picture.w;
        while (end > first && (row[end - 1] >> 24) == 0) {
            --end;
        }
        // In a fully transparent row the first search runs to the width, and the row gets the
        // empty span [0, 0).
        spans[y] = first < end ? Span{first, end} : Span{};
    }
    return spans;
}

void SurfaceCopy::blend(const SDL_Surface& from, SDL_Rect source, SDL_Surface& to, SDL_Point at, int firstRow,
                        const std::vector<Span>* spans) {
    // The source cut to its picture, then the whole to the target, moving the source along.
    const int sx0 = std::max(source.x, 0);
    const int sy0 = std::max(source.y, 0);
    const int sx1 = std::min(source.x + source.w, from.w);
    const int sy1 = std::min(source.y + source.h, from.h);
    // Offsets from a source pixel to its target pixel, taken from the uncut source so that cutting
    // does not shift the picture. With at.y 90, firstRow 100 and source.y 0, dy is -10: rows 0 to
    // 9 fall above the target, and row 10 lands on its row 0.
    const int dx = at.x - source.x;
    const int dy = at.y - firstRow - source.y;
    const int x0 = std::max(sx0, -dx);
    const int x1 = std::min(sx1, to.w - dx);
    const int y0 = std::max(sy0, -dy);
    const int y1 = std::min(sy1, to.h - dy);
    for (int y = y0; y < y1; ++y) {
        int first = x0;
        int end = x1;
        if (spans != nullptr) {
            // Spans count columns of the picture, so they are applied before dx is added. An empty
            // span leaves first >= end, and the row is skipped.
            first = std::max(first, (*spans)[y].first);
            end = std::min(end, (*spans)[y].end);
        }
        if (first >= end) {
            continue;
        }
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from.pixels) +
                                                            static_cast<size_t>(y) * from.pitch) +
                          first;
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to.pixels) +
                                                static_cast<size_t>(y + dy) * to.pitch) +
                    first + dx;
        blendRow(dst, src, end - first);
    }
}

} // namespace kite
