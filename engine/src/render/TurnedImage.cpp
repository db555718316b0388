#include "render/TurnedImage.h"

#include "engine/Log.h"
#include "render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KITE_AVX2_TURN 1
#endif

namespace kite {

namespace {

#ifdef KITE_AVX2_TURN
// Texture coordinates at a row's column 0 and their steps along it.
struct Along {
    float ux, uy, dux, duy;
};
// The texture pixels a shape may read.
struct TexelBox {
    int x0, x1, y0, y1;
};

const bool kHasAvx2 = __builtin_cpu_supports("avx2");

// Each channel times its colour's, divided by 255 and rounded down: for products up to 255 * 255,
// (v + 1 + (v >> 8)) >> 8 is v / 255.
__attribute__((target("avx2"))) inline __m256i tintAvx2(__m256i v, __m256i colour) {
    const __m256i product = _mm256_mullo_epi16(v, colour);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(product, _mm256_set1_epi16(1)), _mm256_srli_epi16(product, 8)), 8);
}

// The texture pixels of columns [first, end) of a row eight at a time, each worked out with the
// same float steps as one at a time; returns the first column not done.
__attribute__((target("avx2"))) int sampleAvx2(const uint32_t* texels, int pitch, int first, int end,
                                               float cornerX, Along along, TexelBox box, const Color4* tint,
                                               uint32_t* out) {
    const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 corner = _mm256_set1_ps(cornerX);
    const __m256i lowX = _mm256_set1_epi32(box.x0);
    const __m256i highX = _mm256_set1_epi32(box.x1);
    const __m256i lowY = _mm256_set1_epi32(box.y0);
    const __m256i highY = _mm256_set1_epi32(box.y1);
    const __m256 ux = _mm256_set1_ps(along.ux);
    const __m256 uy = _mm256_set1_ps(along.uy);
    const __m256 dux = _mm256_set1_ps(along.dux);
    const __m256 duy = _mm256_set1_ps(along.duy);
    const __m256i rowPitch = _mm256_set1_epi32(pitch);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colour =
        tint != nullptr
            ? _mm256_setr_epi16(tint->r, tint->g, tint->b, tint->a, tint->r, tint->g, tint->b, tint->a,
                                tint->r, tint->g, tint->b, tint->a, tint->r, tint->g, tint->b, tint->a)
            : zero;
    int x = first;
    for (; x + 8 <= end; x += 8) {
        const __m256 column = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), steps));
        const __m256 rx = _mm256_sub_ps(_mm256_add_ps(column, half), corner);
        const __m256i tx = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(ux, _mm256_mul_ps(rx, dux))), lowX), highX);
        const __m256i ty = _mm256_min_epi32(
            _mm256_max_epi32(_mm256_cvttps_epi32(_mm256_add_ps(uy, _mm256_mul_ps(rx, duy))), lowY), highY);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(ty, rowPitch), tx);
        __m256i pixels = _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels), index, 4);
        if (tint != nullptr) {
            pixels = _mm256_packus_epi16(tintAvx2(_mm256_unpacklo_epi8(pixels, zero), colour),
                                         tintAvx2(_mm256_unpackhi_epi8(pixels, zero), colour));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + (x - first)), pixels);
    }
    return x;
}
#endif

} // namespace

SDL_Point TurnedImage::origin(const Shape& s) {
    return {static_cast<int>(std::ceil(-std::min({0.0f, s.first.x, s.second.x, s.first.x + s.second.x}))),
            static_cast<int>(std::ceil(-std::min({0.0f, s.first.y, s.second.y, s.first.y + s.second.y})))};
}

SDL_Point TurnedImage::size(const Shape& s) {
    const SDL_Point o = origin(s);
    const float right = std::max({0.0f, s.first.x, s.second.x, s.first.x + s.second.x});
    const float bottom = std::max({0.0f, s.first.y, s.second.y, s.first.y + s.second.y});
    return {static_cast<int>(std::ceil(static_cast<float>(o.x) + right)),
            static_cast<int>(std::ceil(static_cast<float>(o.y) + bottom))};
}

std::shared_ptr<Texture> TurnedImage::make(const Shape& s, std::vector<SurfaceCopy::Span>& inside) {
    const SDL_Point o = origin(s);
    const SDL_Point extent = size(s);
    SDL_Surface* out = extent.x > 0 && extent.y > 0
                           ? SDL_CreateRGBSurfaceWithFormat(0, extent.x, extent.y, 32, SDL_PIXELFORMAT_RGBA32)
                           : nullptr;
    if (out == nullptr) {
        log("RenderContext: cannot make a %dx%d turned image: %s", extent.x, extent.y, SDL_GetError());
        return nullptr;
    }
    std::memset(out->pixels, 0, static_cast<size_t>(out->pitch) * out->h);
    draw(s, {static_cast<float>(o.x), static_cast<float>(o.y)}, *out, 0, false, &inside);
    return std::make_shared<Texture>(out);
}

void TurnedImage::draw(const Shape& s, SDL_FPoint corner, SDL_Surface& to, int firstRow, bool blend,
                       std::vector<SurfaceCopy::Span>* inside, [[maybe_unused]] bool oneAtATime) {
    if (inside != nullptr) {
        inside->assign(to.h, {});
    }
    const float det = s.first.x * s.second.y - s.first.y * s.second.x;
    if (det == 0) {
        return;
    }
    // A picture whose decoding failed (logged) draws nothing.
    const SDL_Surface* from = s.texture->getSurface();
    if (from == nullptr) {
        return;
    }
    auto point = [](SDL_Point p) { return SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}; };
    const SDL_FPoint t0 = point(s.texel0);
    const SDL_FPoint t1 = point(s.texelFirst);
    const SDL_FPoint t3 = point(s.texelSecond);
    const SDL_FPoint t2{t1.x + t3.x - t0.x, t1.y + t3.y - t0.y};
    // The texture's pixels between the corners, so that rounding never reaches a neighbour's.
    const int tx0 = std::clamp(static_cast<int>(std::min({t0.x, t1.x, t2.x, t3.x})), 0, from->w - 1);
    const int tx1 = std::clamp(static_cast<int>(std::max({t0.x, t1.x, t2.x, t3.x})) - 1, tx0, from->w - 1);
    const int ty0 = std::clamp(static_cast<int>(std::min({t0.y, t1.y, t2.y, t3.y})), 0, from->h - 1);
    const int ty1 = std::clamp(static_cast<int>(std::max({t0.y, t1.y, t2.y, t3.y})) - 1, ty0, from->h - 1);
    // Rows and columns of `to` the parallelogram's box reaches.
    const float left = corner.x + std::min({0.0f, s.first.x, s.second.x, s.first.x + s.second.x});
    const float right = corner.x + std::max({0.0f, s.first.x, s.second.x, s.first.x + s.second.x});
    const float top = corner.y + std::min({0.0f, s.first.y, s.second.y, s.first.y + s.second.y});
    const float bottom = corner.y + std::max({0.0f, s.first.y, s.second.y, s.first.y + s.second.y});
    // Cut to `to` before they become whole numbers, however far out the shape reaches.
    auto within = [](float v, int lo, int hi) {
        return static_cast<int>(std::clamp(v, static_cast<float>(lo), static_cast<float>(hi)));
    };
    const int x0 = within(std::floor(left), 0, to.w);
    const int x1 = within(std::ceil(right), 0, to.w);
    const int y0 = within(std::floor(top) - static_cast<float>(firstRow), 0, to.h);
    const int y1 = within(std::ceil(bottom) - static_cast<float>(firstRow), 0, to.h);
    const Color4 c = s.color;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    const float inv = 1 / det;
    const auto* texels = static_cast<const uint32_t*>(from->pixels);
    const ptrdiff_t pitch = from->pitch / 4;
    std::vector<uint32_t> pixels;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to.pixels) + y * to.pitch);
        const float ry = static_cast<float>(y + firstRow) + 0.5f - corner.y;
        // The place of a point along each edge (0 to 1 inside) is linear along the row: the columns
        // where both lie inside, widened by a pixel; the test below decides each pixel.
        const float aRow = -ry * s.second.x * inv;
        const float bRow = s.first.x * ry * inv;
        const float da = s.second.y * inv;
        const float db = -s.first.y * inv;
        float lo = left - corner.x;
        float hi = right - corner.x;
        for (auto [base, step] : {std::pair{aRow, da}, std::pair{bRow, db}}) {
            if (step != 0) {
                const float from0 = -base / step;
                const float from1 = (1 - base) / step;
                lo = std::max(lo, std::min(from0, from1));
                hi = std::min(hi, std::max(from0, from1));
            } else if (base < 0 || base >= 1) {
                hi = lo - 1;
            }
        }
        int first = within(std::floor(corner.x + lo - 0.5f) - 1, x0, x1);
        int end = within(std::ceil(corner.x + hi - 0.5f) + 2, x0, x1);
        // Each place grows or shrinks steadily along the row, so the pixels inside are one run:
        // its ends are found from the widened ones inwards.
        auto isInside = [&](int x) {
            const float rx = static_cast<float>(x) + 0.5f - corner.x;
            const float a = aRow + rx * da;
            const float b = bRow + rx * db;
            return a >= 0 && a < 1 && b >= 0 && b < 1;
        };
        while (first < end && !isInside(first)) {
            ++first;
        }
        while (end > first && !isInside(end - 1)) {
            --end;
        }
        if (first >= end) {
            continue;
        }
        if (inside != nullptr) {
            (*inside)[y] = {first, end};
        }
        // The row's pixels first, then blended all at once.
        pixels.resize(end - first);
        // Texture pixel coordinates along the row, from the same relative place as in an image of
        // the shape, so that both take the same pixels.
        const float ux = t0.x + (t1.x - t0.x) * aRow + (t3.x - t0.x) * bRow;
        const float uy = t0.y + (t1.y - t0.y) * aRow + (t3.y - t0.y) * bRow;
        const float dux = (t1.x - t0.x) * da + (t3.x - t0.x) * db;
        const float duy = (t1.y - t0.y) * da + (t3.y - t0.y) * db;
        int x = first;
#ifdef KITE_AVX2_TURN
        if (kHasAvx2 && !oneAtATime) {
            x = sampleAvx2(texels, static_cast<int>(pitch), first, end, corner.x, {ux, uy, dux, duy},
                           {tx0, tx1, ty0, ty1}, tinted ? &c : nullptr, pixels.data());
        }
#endif
        for (; x < end; ++x) {
            const float rx = static_cast<float>(x) + 0.5f - corner.x;
            // Cut towards zero, which the clamp to pixels from 0 up makes the same as rounding down.
            const int tx = std::clamp(static_cast<int>(ux + rx * dux), tx0, tx1);
            const int ty = std::clamp(static_cast<int>(uy + rx * duy), ty0, ty1);
            uint32_t pixel = texels[ty * pitch + tx];
            if (tinted) {
                // As SDL tints a triangle's pixels.
                pixel = (pixel & 255) * c.r / 255 | ((pixel >> 8 & 255) * c.g / 255) << 8 |
                        ((pixel >> 16 & 255) * c.b / 255) << 16 | ((pixel >> 24) * c.a / 255) << 24;
            }
            pixels[x - first] = pixel;
        }
        if (blend) {
            SurfaceCopy::blendRow(row + first, pixels.data(), end - first);
        } else {
            std::memcpy(row + first, pixels.data(), 4 * pixels.size());
        }
    }
}

} // namespace kite
