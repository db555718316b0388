/*
 * Checks the store of drawn label pictures and the font backend that draws them. The store is
 * tried alone with blank pictures of known size, then through TtfFonts, where getting the same
 * pointer back means the picture was reused. The last test rebuilds a two-line picture from
 * SDL_ttf's own output and compares it pixel by pixel.
 */
#include "media/LabelPictures.h"
#include "media/TtfFonts.h"
#include "render/FontCache.h"
#include "render/Texture.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace kite;

namespace {

// At 4 bytes a pixel, 32 x 32 makes 4096 bytes and 64 x 64 makes 16384, the sizes the budget test
// counts on.
std::shared_ptr<Texture> pictureOf(int width, int height) {
    return Texture::fromSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

const std::string kFont = VORLO_ASSET_DIR "/Dosis-Bold.otf";

} // namespace

TEST(LabelPicturesTest, KeepsPicturesUpToItsBudgetDroppingTheLeastRecentlyAskedFor) {
    // Three pictures of 4 KiB each in a budget of 10 KiB.
    LabelPictures pictures(10 << 10);
    const auto a = pictureOf(32, 32);
    const auto b = pictureOf(32, 32);
    const auto c = pictureOf(32, 32);
    pictures.add("a", a);
    pictures.add("b", b);
    EXPECT_EQ(pictures.find("a"), a) << "asked for now, b is the least recent";
    // The third picture would bring the total to 12 KiB, over the budget of 10, so one has to go.
    // The find above made a newer than b, although a was added first.
    pictures.add("c", c);
    EXPECT_EQ(pictures.find("b"), nullptr);
    EXPECT_EQ(pictures.find("a"), a);
    EXPECT_EQ(pictures.find("c"), c);
    EXPECT_EQ(pictures.getCount(), 2u);
    EXPECT_EQ(pictures.getBytes(), 8u << 10);
    // One over the budget on its own stays, alone.
    const auto big = pictureOf(64, 64);
    pictures.add("big", big);
    EXPECT_EQ(pictures.find("big"), big);
    EXPECT_EQ(pictures.getCount(), 1u);
    EXPECT_EQ(pictures.getBytes(), 16u << 10);
}

TEST(LabelPicturesTest, TheSameTextIsDrawnOnceAndAnyDifferenceMakesAnotherPicture) {
    TtfFonts fonts;
    const int size = 29;
    const int width = fonts.width(kFont, size, "28.5 m");
    ASSERT_GT(width, 0);
    auto render = [&](const std::vector<FontBackend::Line>& lines, int w, int lineSkip = 40) {
        return fonts.render(kFont, size, lines, w, 40, lineSkip);
    };
    const auto first = render({{"28.5 m", 0, width}}, width);
    ASSERT_NE(first, nullptr);
    // Pointer equality is the point here: an equal picture drawn afresh would fail.
    EXPECT_EQ(render({{"28.5 m", 0, width}}, width), first);
    // Each of these changes what the picture shows or its size.
    const std::vector<std::shared_ptr<Texture>> others = {
        render({{"28.6 m", 0, width}}, width),
        render({{"28.5 m", 2, width}}, width + 2),
        render({{"28.5 m", 0, width}}, width + 2),
        render({{"28.5", 0, width}, {" m", 0, width}}, width),
        render({{"28.5", 0, width}, {" m", 0, width}}, width, 20),
        render({{"28.5 ", 0, width}, {"m", 0, width}}, width),
    };
    // The vector keeps all the pictures alive, so no address can be reused and different pointers
    // mean different pictures. "28.5" with " m" and "28.5 " with "m" join to the same text, so
    // where a line ends must count too.
    for (size_t i = 0; i < others.size(); ++i) {
        ASSERT_NE(others[i], nullptr) << i;
        EXPECT_NE(others[i], first) << i;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(others[i], others[j]) << i << " " << j;
        }
    }
}

TEST(LabelPicturesTest, APictureHoldsTheAlphaSdlTtfDrawsInWhite) {
    TtfFonts fonts;
    const int size = 29;
    // Two lines whose boxes overlap: where they do, the picture holds the larger alpha.
    const std::string texts[] = {"GAIN 50 \xC2\xA9", "gyp Jq"};
    // The second line starts two pixels left of the picture, so its first two columns must be cut
    // off.
    const int offsets[] = {3, -2};
    const int lineSkip = 12;
    std::vector<FontBackend::Line> lines;
    for (int i = 0; i < 2; ++i) {
        lines.push_back({texts[i], offsets[i], fonts.width(kFont, size, texts[i])});
    }
    const int width = lines[0].width + 5;
    const auto picture = fonts.render(kFont, size, lines, width, 50, lineSkip);
    ASSERT_NE(picture, nullptr);
    TTF_Font* font = FontCache::instance().get(kFont, size);
    ASSERT_NE(font, nullptr);
    std::vector<uint8_t> expected(static_cast<size_t>(width) * 50, 0);
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* line = TTF_RenderUTF8_Blended(font, texts[i].c_str(), SDL_Color{255, 255, 255, 255});
        ASSERT_NE(line, nullptr);
        // RGBA32 stores the bytes as R, G, B, A on either byte order, which is why alpha is read
        // at offset 3.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(line);
        ASSERT_NE(rgba, nullptr);
        for (int y = 0; y < rgba->h; ++y) {
            for (int x = 0; x < rgba->w; ++x) {
                const int px = x + offsets[i];
                const int py = y + i * lineSkip;
                if (px >= 0 && px < width && py < 50) {
                    uint8_t& e = expected[static_cast<size_t>(py) * width + px];
                    // Rows are stepped by pitch because a surface may pad them beyond 4 bytes
                    // times its width.
                    e = std::max(e, static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + 4 * x + 3]);
                }
            }
        }
        SDL_FreeSurface(rgba);
    }
    const SDL_Surface* got = picture->getSurface();
    int covered = 0;
    for (int y = 0; y < got->h; ++y) {
        for (int x = 0; x < got->w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(got->pixels) + y * got->pitch + 4 * x;
            const uint8_t alpha = expected[static_cast<size_t>(y) * width + x];
            ASSERT_EQ(p[3], alpha) << x << "," << y;
            // The AND is 255 only if all three channels are, so even fully transparent pixels must
            // be white.
            ASSERT_EQ(p[0] & p[1] & p[2], 255) << x << "," << y;
            covered += alpha > 0;
        }
    }
    // Two empty pictures would also match, so this makes sure that text was really drawn.
    EXPECT_GT(covered, 100);
}
