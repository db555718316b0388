/*
 * Keeps ready-made pictures keyed by their source texture and every measure that shapes them. The
 * three find methods each build a key and a function that makes the picture, and lookup decides
 * whether to return a kept image, make one or answer with nothing yet. All kinds share one map,
 * one frame counter and one byte count, which must change whenever an image is stored or let go.
 * nextFrame has to be called once a frame: ages are measured by its counter, and trim spares
 * whatever was asked for in the current frame or the one before.
 */
#include "render/SteadyImages.h"

#include "engine/Log.h"
#include "render/Texture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kite {

namespace {

// Each channel times its colour's, divided by 255 and rounded down, four pixels at a time where
// SSE2 is at hand: for products up to 255 * 255, (v + 1 + (v >> 8)) >> 8 is v / 255.
void tintRow(uint8_t* row, int width, Color4 c) {
    int x = 0;
#ifdef __SSE2__
    // The largest product, 65025, fits an unsigned 16-bit lane, and so does the sum, 65025 + 1 +
    // 254 = 65280, which shifts down to 255. For 509 the sum is 511 and gives 1, for 510 it is 512
    // and gives 2, as division does.
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i colour = _mm_setr_epi16(c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a);
    auto tint = [&](__m128i v) {
        const __m128i product = _mm_mullo_epi16(v, colour);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(product, one), _mm_srli_epi16(product, 8)), 8);
    };
    for (; x + 4 <= width; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(row + 4 * x);
        const __m128i v = _mm_loadu_si128(p);
        // Bytes are widened to 16 bits in two halves of two pixels each and packed back in the
        // same order; no lane exceeds 255, so packing changes no value.
        _mm_storeu_si128(
            p, _mm_packus_epi16(tint(_mm_unpacklo_epi8(v, zero)), tint(_mm_unpackhi_epi8(v, zero))));
    }
#endif
    for (; x < width; ++x) {
        uint8_t* p = row + 4 * x;
        p[0] = static_cast<uint8_t>(p[0] * c.r / 255);
        p[1] = static_cast<uint8_t>(p[1] * c.g / 255);
        p[2] = static_cast<uint8_t>(p[2] * c.b / 255);
        p[3] = static_cast<uint8_t>(p[3] * c.a / 255);
    }
}

} // namespace

// Mixes in all the values, unused ones being zero, then folds high bits into the low ones.
// Collisions are harmless because the map compares whole keys.
size_t SteadyImages::KeyHash::operator()(const Key& key) const {
    uint64_t h = reinterpret_cast<uintptr_t>(key.texture);
    for (int32_t v : key.values) {
        h = (h ^ static_cast<uint32_t>(v)) * 0x100000001b3ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

template <class Make>
SteadyImages::Image SteadyImages::lookup(const Key& key, const std::shared_ptr<Texture>& source,
                                         const Make& make, bool atOnce) {
    // The reference stays valid to the end: trim empties images but erases no entry.
    Entry& e = _entries[key];
    // A texture that died may have left its address to another one.
    if (e.source.lock() != source) {
        _bytes -= bytesOf(e);
        e = Entry{source, {}, _frame, false};
        if (!atOnce) {
            return {};
        }
    }
    // Asked for first in frame 5, an image is made when asked for again up to frame 35, or a
    // second time within frame 5. The test needs the old lastFrame, so it comes before the update.
    const bool steady = atOnce || e.lastFrame + kKeepFrames >= _frame;
    // Must be set before trim runs, or the image just made could be the one it drops.
    e.lastFrame = _frame;
    if (e.image.texture == nullptr && steady && !e.failed) {
        e.image = make();
        // Remembering the failure stops a new attempt, and a new log line, every frame; it is
        // forgotten when the entry is dropped.
        e.failed = e.image.texture == nullptr;
        _bytes += bytesOf(e);
        trim();
    }
    return e.image;
}

SteadyImages::Image SteadyImages::find(const Request& r) {
    // atOnce is not part of the key, so requests differing only in it share one image.
    const Key key{r.texture.get(),
                  {0, r.source.x, r.source.y, r.source.w, r.source.h, r.width, r.height, r.flipX, r.flipY,
                   r.color.r, r.color.g, r.color.b, r.color.a}};
    return lookup(
        key, r.texture,
        [&r] {
            Image image;
            image.texture = make(r);
            if (image.texture != nullptr) {
                // Searched in the finished image, after scaling and mirroring, so the columns fit
                // what is copied.
                image.spans = std::make_shared<const std::vector<SurfaceCopy::Span>>(
                    SurfaceCopy::findSpans(*image.texture->getSurface()));
            }
            return image;
        },
        r.atOnce);
}

SteadyImages::Image SteadyImages::findTurned(const TurnedImage::Shape& shape) {
    // Floats are keyed by their exact bits: the smallest change of a side makes another key, and
    // 0.0 and -0.0 count as different.
    auto bitsOf = [](float v) {
        int32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    };
    const Key key{shape.texture.get(),
                  {1, shape.color.r, shape.color.g, shape.color.b, shape.color.a, shape.texel0.x,
                   shape.texel0.y, shape.texelFirst.x, shape.texelFirst.y, shape.texelSecond.x,
                   shape.texelSecond.y, bitsOf(shape.first.x), bitsOf(shape.first.y), bitsOf(shape.second.x),
                   bitsOf(shape.second.y)}};
    return lookup(key, shape.texture, [&shape] {
        auto inside = std::make_shared<std::vector<SurfaceCopy::Span>>();
        Image image;
        image.texture = TurnedImage::make(shape, *inside);
        image.spans = std::move(inside);
        return image;
    });
}

std::shared_ptr<Texture> SteadyImages::findCut(const std::shared_ptr<Texture>& texture, SDL_Rect rect) {
    const Key key{texture.get(), {2, rect.x, rect.y, rect.w, rect.h}};
    return lookup(
               key, texture,
               [&texture, rect] {
                   SDL_Surface* from = texture->getSurface();
                   // A picture whose decoding failed said so already.
                   if (from == nullptr) {
                       return Image{};
                   }
                   // Sides of powers of two keep texture coordinates exact through the move.
                   SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
                       0, static_cast<int>(std::bit_ceil(static_cast<unsigned>(rect.w))),
                       static_cast<int>(std::bit_ceil(static_cast<unsigned>(rect.h))), 32,
                       SDL_PIXELFORMAT_RGBA32);
                   if (out != nullptr) {
                       // Leaves the margin to the right of and below the cut transparent.
                       std::memset(out->pixels, 0, static_cast<size_t>(out->pitch) * out->h);
                   }
                   for (int y = 0; out != nullptr && y < rect.h; ++y) {
                       // Nothing is clipped here, so rect must lie inside the texture, whose
                       // pixels are taken to be four bytes each.
                       std::memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                                   static_cast<const uint8_t*>(from->pixels) + (rect.y + y) * from->pitch +
                                       4 * rect.x,
                                   4 * static_cast<size_t>(rect.w));
                   }
                   if (out == nullptr) {
                       log("RenderContext: cannot cut a %dx%d picture: %s", rect.w, rect.h, SDL_GetError());
                   }
                   return Image{out != nullptr ? std::make_shared<Texture>(out) : nullptr, nullptr};
               },
               true)
        .texture;
}

// Must be read before an image is cleared or replaced, since the byte count is corrected by this
// amount.
size_t SteadyImages::bytesOf(const Entry& entry) {
    const Texture* t = entry.image.texture.get();
    return t != nullptr ? 4 * static_cast<size_t>(t->getWidth()) * t->getHeight() : 0;
}

void SteadyImages::trim() {
    while (_bytes > _budget) {
        auto oldest = _entries.end();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            // In frame 10 an image last asked for in frame 8 may go, one from frame 9 may not.
            if (it->second.image.texture != nullptr && it->second.lastFrame + 1 < _frame &&
                (oldest == _entries.end() || it->second.lastFrame < oldest->second.lastFrame)) {
                oldest = it;
            }
        }
        // All that is left is in recent use, so the total may stay over budget.
        if (oldest == _entries.end()) {
            return;
        }
        // The request stays: asked for again, the image is made anew at once and shows the same.
        _bytes -= bytesOf(oldest->second);
        oldest->second.image = {};
    }
}

void SteadyImages::nextFrame() {
    ++_frame;
    std::erase_if(_entries, [this](const auto& item) {
        // An image whose source texture has died goes at once, without waiting out its frames.
        const bool drop = item.second.lastFrame + kKeepFrames < _frame || item.second.source.expired();
        if (drop) {
            _bytes -= bytesOf(item.second);
        }
        return drop;
    });
}

size_t SteadyImages::getImageCount() const {
    return std::count_if(_entries.begin(), _entries.end(), [](const auto& item) {
        return item.first.values[0] != 2 && item.second.image.texture != nullptr;
    });
}

std::shared_ptr<Texture> SteadyImages::make(const Request& r) {
    SDL_Surface* from = r.texture->getSurface();
    // A picture whose decoding failed said so already.
    if (from == nullptr) {
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, r.width, r.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        log("RenderContext: cannot make a %dx%d image: %s", r.width, r.height, SDL_GetError());
        return nullptr;
    }
    // Scaled as SDL scales a copy from a linearly sampled texture, so that untinted images keep their
    // pixels.
    SDL_Rect source = r.source;
    int failed = 0;
    if (r.width == source.w && r.height == source.h) {
        // Without blending the pixels arrive with their alpha unchanged instead of being mixed
        // into the empty surface. The mode belongs to the texture's own surface, so it is put back
        // afterwards.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(from, &mode);
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        failed = SDL_BlitSurface(from, &source, out, nullptr);
        SDL_SetSurfaceBlendMode(from, mode);
    } else {
        failed = SDL_SoftStretchLinear(from, &source, out, nullptr);
    }
    if (failed != 0) {
        log("RenderContext: cannot make a %dx%d image: %s", r.width, r.height, SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    // Tint and opacity as SDL applies them to a copy.
    auto* pixels = static_cast<uint8_t*>(out->pixels);
    const Color4 c = r.color;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    for (int y = 0; y < out->h; ++y) {
        uint8_t* row = pixels + y * out->pitch;
        if (tinted) {
            tintRow(row, out->w, c);
        }
        if (r.flipX) {
            // Reversing whole 32-bit words mirrors the pixels and keeps the channels of each in
            // order.
            auto* words = reinterpret_cast<uint32_t*>(row);
            std::reverse(words, words + out->w);
        }
    }
    if (r.flipY) {
        // Rows are swapped in pairs from the outside in; of five rows, 0 and 4 then 1 and 3 change
        // places and row 2 stays.
        for (int top = 0, bottom = out->h - 1; top < bottom; ++top, --bottom) {
            std::swap_ranges(pixels + top * out->pitch, pixels + top * out->pitch + 4 * out->w,
                             pixels + bottom * out->pitch);
        }
    }
    return std::make_shared<Texture>(out);
}

} // namespace kite
