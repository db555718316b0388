/*
 * Draws nodes or a plain colour into a RenderTarget, saves it as a PNG and reads the file back to
 * check its path, size and pixels. The fixture builds the headless director first, whose content
 * scale sets the pixel size, then gives the test a writable folder of its own, where a relative
 * file name lands. An absolute path is used as it is, and a failed save shows as an empty path.
 */
#include "engine/RenderTarget.h"
#include "RenderFixture.h"
#include "engine/ColorLayer.h"
#include "engine/Files.h"
#include "engine/Sprite.h"

#include <SDL_image.h>

#include <filesystem>

using namespace kite;

namespace {
// Loads an image as RGBA32, the byte order pixelOf reads. The surface stays null if loading fails,
// and freeing null does nothing.
struct Loaded {
    SDL_Surface* surface = nullptr;
    explicit Loaded(const std::string& path) {
        if (SDL_Surface* raw = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Loaded() { SDL_FreeSurface(surface); }
};
} // namespace

class RenderTargetTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // One folder per test: ctest runs the tests of this fixture in parallel processes.
        folder = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / "render-target" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A PNG left by an earlier run must not pass for this run's output.
        std::filesystem::remove_all(folder);
        Files::setWritableDir(folder.string());
    }
    std::filesystem::path folder;
};

TEST_F(RenderTargetTest, SavesWhatWasDrawnWithAlphaIntoTheWritableFolder) {
    // 100 x 50 points are 240 x 120 pixels at content scale 2.4.
    auto target = RenderTarget::create(100, 50);
    ASSERT_NE(target, nullptr);
    // The card covers the left 120 of the 240 pixels, so x = 100 hits it and x = 200 misses.
    auto card = ColorLayer::create({255, 255, 255, 255}, {50, 50});
    auto marker = Sprite::createWithFrameName("checker.png");
    marker->setAnchorPoint({0, 1});
    marker->setPosition(0, 50);
    card->addChild(marker);
    target->draw(*card);
    std::string path = target->savePng("screenShot.png");
    EXPECT_EQ(path, (folder / "screenShot.png").string());

    Loaded png(path);
    ASSERT_NE(png.surface, nullptr);
    EXPECT_EQ(png.surface->w, 240);
    EXPECT_EQ(png.surface->h, 120);
    EXPECT_TRUE(near(pixelOf(png.surface, 2, 2), {220, 30, 40, 255})) << "the frame's marker, top left";
    EXPECT_TRUE(near(pixelOf(png.surface, 100, 110), {255, 255, 255, 255})) << "the card";
    EXPECT_EQ(pixelOf(png.surface, 200, 60).a, 0) << "outside the card stays transparent";
}

TEST_F(RenderTargetTest, ClearsToAColourAndSavesToAnAbsolutePath) {
    auto target = RenderTarget::create(10, 10);
    ASSERT_NE(target, nullptr);
    target->clear({0, 128, 255, 64});
    std::string absolute = (folder / "elsewhere" / "clear.png").string();
    std::filesystem::create_directories(folder / "elsewhere");
    EXPECT_EQ(target->savePng(absolute), absolute);
    Loaded png(absolute);
    ASSERT_NE(png.surface, nullptr);
    // Green 128 multiplied by alpha 64 would read back as 32, far outside the tolerance of 1.
    EXPECT_TRUE(near(pixelOf(png.surface, 5, 5), {0, 128, 255, 64}, 1)) << pixelOf(png.surface, 5, 5);
}

TEST_F(RenderTargetTest, AFailedSaveReturnsAnEmptyPath) {
    auto target = RenderTarget::create(10, 10);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->savePng((folder / "no" / "such" / "folder.png").string()), "");
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
}
