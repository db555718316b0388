// Plain copies blended by hand make the pixels SDL's own blended copy makes: for every source
// colour and alpha over every target colour and alpha, and wherever the copy is cut by its picture,
// the target or the target's first row; the transparent parts of rows may be skipped unseen.
#include "render/SurfaceCopy.h"
#include "SamePixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace kite;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The deleter frees the surface when the pointer goes. RGBA32 fixes the byte order in memory, so
// on a little-endian machine red is the low byte of a pixel's uint32_t and alpha the top one, as
// the shifts below assume.
SurfacePtr makeSurface(int w, int h) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), &SDL_FreeSurface};
}

// The pitch counts bytes and may include padding, so the row is found on a byte pointer before the
// cast.
uint32_t* pixels(SDL_Surface* s, int y = 0) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
}

// A picture whose pixels run through alphas and colours, with a fully transparent border and
// fully transparent and fully opaque runs.
SurfacePtr picture(int w, int h, uint32_t seed) {
    SurfacePtr s = makeSurface(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t v = (static_cast<uint32_t>(y * w + x) + seed) * 2654435761u;
            uint32_t alpha = v >> 24;
            // Transparency is tested first and wins where the runs overlap: columns 5 to 9 belong
            // to an opaque run, but 5 and 6 also fall in the transparent columns 0 to 6, so only 7
            // to 9 come out opaque.
            if (x < 3 || y < 2 || x >= w - 5 || (x / 7) % 3 == 0) {
                alpha = 0;
            } else if ((x / 5) % 4 == 1) {
                alpha = 255;
            }
            // Transparent pixels keep their colour bits, so a copy that let them through would
            // show up in the comparison.
            pixels(s.get(), y)[x] = (v & 0xffffffu) | alpha << 24;
        }
    }
    return s;
}

TEST(SurfaceCopy, EveryPixelPairBlendsAsSdlBlendsIt) {
    // Rows of 4093 pixels, so that the vector loop leaves a tail to the pixel loop.
    const int w = 4093;
    const int h = 4100;
    SurfacePtr src = makeSurface(w, h);
    SurfacePtr bySdl = makeSurface(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The low 24 bits of the index hold source alpha, source red and target red, so
            // 0x80ff10 puts red 255 at alpha 128 over red 16. The 4093 * 4100 = 16781300 pixels
            // exceed 2^24 = 16777216, so every triple occurs; a smaller surface would miss some.
            const uint32_t i = static_cast<uint32_t>(y * w + x);
            const uint32_t a = (i >> 16) & 255;
            const uint32_t s = (i >> 8) & 255;
            const uint32_t d = i & 255;
            pixels(src.get(), y)[x] = s | (255 - s) << 8 | (s ^ 0x5a) << 16 | a << 24;
            pixels(bySdl.get(), y)[x] = d | (d * 7 & 255) << 8 | (255 - d) << 16 | (d * 13 & 255) << 24;
        }
    }
    SurfacePtr byHand = makeSurface(w, h);
    std::memcpy(byHand->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * h);
    SurfacePtr withoutAvx2 = makeSurface(w, h);
    std::memcpy(withoutAvx2->pixels, bySdl->pixels, static_cast<size_t>(bySdl->pitch) * h);
    // Row 7 of the target must be saved before the blit below, which overwrites bySdl with the
    // blended result.
    std::vector<uint32_t> byPixel(pixels(bySdl.get(), 7), pixels(bySdl.get(), 7) + w);
    SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
    ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, bySdl.get(), nullptr), 0);
    for (int y = 0; y < h; ++y) {
        SurfaceCopy::blendRow(pixels(byHand.get(), y), pixels(src.get(), y), w);
        SurfaceCopy::blendRowWithoutAvx2(pixels(withoutAvx2.get(), y), pixels(src.get(), y), w);
    }
    for (int x = 0; x < w; ++x) {
        byPixel[x] = SurfaceCopy::blendPixel(pixels(src.get(), 7)[x], byPixel[x]);
    }
    EXPECT_TRUE(samePixels(byHand.get(), bySdl.get()));
    EXPECT_TRUE(samePixels(withoutAvx2.get(), bySdl.get()));
    EXPECT_EQ(0, std::memcmp(byPixel.data(), pixels(bySdl.get(), 7), 4 * static_cast<size_t>(w)));
}

TEST(SurfaceCopy, RowsOfEveryLengthBlendEachPixelOnce) {
    // Rows of up to five vectors, so that the last pixels of each are shared with the vector before.
    for (int n = 1; n <= 40; ++n) {
        std::vector<uint32_t> src(n);
        std::vector<uint32_t> byRow(n);
        for (int i = 0; i < n; ++i) {
            const uint32_t v = static_cast<uint32_t>(i * 7 + n) * 2654435761u;
            // Alphas between the clear and the opaque ones, so that a second blend would show.
            src[i] = (v & 0xffffffu) | (40 + (v >> 24) % 170) << 24;
            byRow[i] = v ^ 0x9e3779b9u;
        }
        std::vector<uint32_t> byPixel = byRow;
        SurfaceCopy::blendRow(byRow.data(), src.data(), n);
        for (int i = 0; i < n; ++i) {
            byPixel[i] = SurfaceCopy::blendPixel(src[i], byPixel[i]);
        }
        EXPECT_EQ(byRow, byPixel) << n << " pixels";
    }
}

TEST(SurfaceCopy, CutCopiesAndSkippedSpansMatchSdl) {
    struct Case {
        const char* name;
        SDL_Rect source;
        SDL_Point at;
        // The output row that the target's row 0 stands for. In the first case the picture starts
        // at output row 30, which is target row 30 - 20 = 10, so only its first 40 rows fit into
        // the 50.
        int firstRow;
    };
    // The target is 120 x 50 rows of a taller output; the picture 90 x 70.
    const Case cases[] = {
        {"inside", {0, 0, 90, 70}, {10, 30}, 20},
        {"off the left and the top", {0, 0, 90, 70}, {-40, 5}, 20},
        {"off the right and below", {0, 0, 90, 70}, {70, 45}, 20},
        {"a part of the picture", {13, 9, 31, 17}, {50, 40}, 20},
        {"a source past the picture's edge", {60, 50, 60, 40}, {0, 20}, 20},
        {"wholly outside", {0, 0, 90, 70}, {20, 80}, 0},
    };
    SurfacePtr from = picture(90, 70, 11);
    // Found once for the whole picture and used for every case, so the spans count in the
    // picture's own rows and columns, even when the source rectangle starts at (13, 9).
    const std::vector<SurfaceCopy::Span> spans = SurfaceCopy::findSpans(*from);
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
    for (const Case& c : cases) {
        SurfacePtr background = picture(120, 50, 5);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 120; ++x) {
                // Setting this bit lifts every alpha to at least 64, so the target has no fully
                // transparent pixels.
                pixels(background.get(), y)[x] |= 0x40000000u;
            }
        }
        SurfacePtr bySdl = makeSurface(120, 50);
        SurfacePtr byHand = makeSurface(120, 50);
        SurfacePtr bySpans = makeSurface(120, 50);
        for (SDL_Surface* s : {bySdl.get(), byHand.get(), bySpans.get()}) {
            std::memcpy(s->pixels, background->pixels, static_cast<size_t>(s->pitch) * s->h);
        }
        SDL_Rect source = c.source;
        // SDL ignores the width and height given here and writes the clipped rectangle back, so
        // each case needs a fresh one.
        SDL_Rect to{c.at.x, c.at.y - c.firstRow, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(from.get(), &source, bySdl.get(), &to), 0) << c.name;
        SurfaceCopy::blend(*from, c.source, *byHand, c.at, c.firstRow);
        SurfaceCopy::blend(*from, c.source, *bySpans, c.at, c.firstRow, &spans);
        EXPECT_TRUE(samePixels(byHand.get(), bySdl.get())) << c.name;
        EXPECT_TRUE(samePixels(bySpans.get(), bySdl.get())) << c.name;
    }
}

TEST(SurfaceCopy, SpansCloseInOnWhatShows) {
    SurfacePtr s = makeSurface(10, 3);
    std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * 3);
    pixels(s.get(), 0)[2] = 0x01000000u;
    pixels(s.get(), 0)[6] = 0xff000000u;
    pixels(s.get(), 2)[9] = 0x80ffffffu;
    const std::vector<SurfaceCopy::Span> spans = SurfaceCopy::findSpans(*s);
    ASSERT_EQ(spans.size(), 3u);
    // A span is half open and reaches from the first to the last pixel with any alpha, gaps
    // included: pixels 2 and 6 give [2, 7), and alpha 1 is enough to count. A row with nothing to
    // show still has its entry, with first equal to end.
    EXPECT_EQ(spans[0].first, 2);
    EXPECT_EQ(spans[0].end, 7);
    EXPECT_EQ(spans[1].first, spans[1].end);
    EXPECT_EQ(spans[2].first, 9);
    EXPECT_EQ(spans[2].end, 10);
}

} // namespace
