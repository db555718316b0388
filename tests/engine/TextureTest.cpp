// Pictures from files on a graphics card's renderer: SDL's offscreen video driver gives a real
// OpenGL renderer (Mesa's, through EGL) without a display.
#include "render/Texture.h"
#include "SamePixels.h"
#include "render/RendererIds.h"

#include "engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace kite;
namespace fs = std::filesystem;

namespace {
// Checks when a picture gives up its pixels in memory and where it gets them back, first on an
// accelerated renderer, then on software ones. The fixture opens a hidden window with its own
// renderer and id, copies the test atlas to a file each test may delete, and collects log lines.
// The tests put a picture on a renderer with get, then compare what getSurface gives with a
// duplicate taken earlier. The software tests need no window: they compare pixel addresses, or
// swap the file on disk to see whether it was read a second time.
class TextureOnACardTest : public ::testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The OpenGL driver keeps allocations until exit, which are not the engine's.
        __lsan_disable();
#endif
        // The hint has to be set before the video subsystem starts, because SDL chooses its driver
        // there.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("texture test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        card = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        ASSERT_NE(card, nullptr) << SDL_GetError();
        cardId = RendererIds::add();
        // The directory carries the running test's name, so a test that deletes its picture does
        // not disturb another one's.
        dir = fs::path(VORLO_BINARY_DIR) / "test-output" / "texture" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(dir);
        file = (dir / "picture.png").string();
        // The tests work on a copy, as one of them removes the file; overwriting lets a later run
        // start from a fresh picture.
        fs::copy_file(VORLO_TEST_DATA "/test_atlas.png", file, fs::copy_options::overwrite_existing);
        // The sink holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is destroyed.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // GoogleTest runs this even when an assertion in SetUp failed, so the window or the renderer
    // may still be null here.
    void TearDown() override {
        setLogSink(nullptr);
        RendererIds::remove(cardId);
        if (card != nullptr) {
            SDL_DestroyRenderer(card);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // The hint goes back to its default so that later tests in the same process do not start
        // the offscreen driver.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#if defined(__SANITIZE_ADDRESS__)
        // Pairs with the disable in SetUp; what this thread allocates between the two, the test's
        // body included, is left out of the leak report.
        __lsan_enable();
#endif
    }
    // Counts the lines that contain the text, so a line holding it twice counts once.
    size_t loggedWith(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : logged) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* card = nullptr;
    uint64_t cardId = 0;
    fs::path dir;
    std::string file;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(TextureOnACardTest, APictureLetsGoOfItsPixelsOnceOnTheCardAndDecodesThemAgainWhenAsked) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "loaded in the background" : "loaded at once");
        auto texture = background ? Texture::loadInBackground(file) : Texture::load(file);
        ASSERT_NE(texture, nullptr);
        // The duplicate is taken before the card gets the picture, since the texture's own surface
        // may be gone after that.
        SDL_Surface* before = SDL_DuplicateSurface(texture->getSurface());
        ASSERT_NE(before, nullptr);
        ASSERT_NE(texture->get(card, cardId), nullptr);
        // Asked for again (a software render target), the pixels come back from the file unchanged.
        EXPECT_TRUE(samePixels(texture->getSurface(), before));
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
        const uint64_t softwareId = RendererIds::add();
        EXPECT_NE(texture->get(software, softwareId), nullptr);
        RendererIds::remove(softwareId);
        SDL_DestroyRenderer(software);
        SDL_FreeSurface(target);
        SDL_FreeSurface(before);
    }
    // Reading the file again must succeed silently; the next test shows that a failed attempt does
    // leave a line in the log.
    EXPECT_EQ(logged.size(), 0u);
}

TEST_F(TextureOnACardTest, OnlyTheCardsCopyIsLeftAndAVanishedFileIsSaid) {
    // Two pictures of the same file, one for each kind of renderer, so that removing the file
    // affects them differently.
    auto onCard = Texture::load(file);
    auto inMemory = Texture::load(file);
    ASSERT_NE(onCard, nullptr);
    ASSERT_NE(inMemory, nullptr);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
    const uint64_t softwareId = RendererIds::add();
    ASSERT_NE(onCard->get(card, cardId), nullptr);
    // A software renderer's copy lets the picture keep its pixels.
    ASSERT_NE(inMemory->get(software, softwareId), nullptr);
    // The file goes only after both renderers have their copies, so whatever getSurface returns
    // from here on cannot come from disk.
    fs::remove(file);
    EXPECT_NE(inMemory->getSurface(), nullptr);
    // The card's picture had let go of its pixels: they were to be read from the file again.
    EXPECT_EQ(onCard->getSurface(), nullptr);
    // Exactly one line: the failed reading is reported, and the picture that kept its pixels never
    // tried.
    EXPECT_EQ(loggedWith("picture.png again"), 1u);
    EXPECT_NE(onCard->get(card, cardId), nullptr) << "the card's copy is still there";
    RendererIds::remove(softwareId);
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(target);
}

TEST(TextureInSoftware, APictureHoldsItsPixelsOnceWithItsTextureAndKeepsThemWhenTheRendererGoes) {
    for (const bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "a picture from a file" : "a picture made in memory");
        // The duplicate is made while the temporary picture still exists, as temporaries live
        // until the end of the full expression.
        std::shared_ptr<Texture> texture =
            fromFile ? Texture::load(VORLO_TEST_DATA "/test_atlas.png")
                     : Texture::fromSurface(SDL_DuplicateSurface(
                           Texture::load(VORLO_TEST_DATA "/test_atlas.png")->getSurface()));
        ASSERT_NE(texture, nullptr);
        SDL_Surface* before = SDL_DuplicateSurface(texture->getSurface());
        // The second round puts the same picture on a new renderer with a new id, after the first
        // renderer has been destroyed along with its textures.
        for (int renderer = 0; renderer < 2; ++renderer) {
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
            const uint64_t id = RendererIds::add();
            SDL_Texture* onRenderer = texture->get(software, id);
            ASSERT_NE(onRenderer, nullptr);
            void* pixels = nullptr;
            int pitch = 0;
            // SDL locks streaming textures only, so this also fails if the texture was made with
            // another access; the address it gives is compared, not written to.
            ASSERT_EQ(SDL_LockTexture(onRenderer, nullptr, &pixels, &pitch), 0);
            SDL_UnlockTexture(onRenderer);
            EXPECT_EQ(texture->getSurface()->pixels, pixels) << "one set of pixels, the texture's";
            EXPECT_TRUE(samePixels(texture->getSurface(), before));
            // SDL draws from the same pixels the picture shows.
            const SDL_Rect corner{0, 0, 32, 32};
            ASSERT_EQ(SDL_RenderCopy(software, onRenderer, &corner, &corner), 0);
            // SDL may queue the copy, so the flush makes it read the pixels while the renderer is
            // still there.
            SDL_RenderFlush(software);
            RendererIds::remove(id);
            SDL_DestroyRenderer(software);
            // The renderer and its texture are gone; the picture still has its pixels.
            EXPECT_TRUE(samePixels(texture->getSurface(), before));
            // The target is freed last because the software renderer draws into it.
            SDL_FreeSurface(target);
        }
        SDL_FreeSurface(before);
    }
}

// Whether a picture read its file again shows in its pixels: the file is changed meanwhile.
TEST(TextureInSoftware, APreloadedPictureNotAskedForLetsGoOfItsPixelsAndReadsThemAgainWhenAsked) {
    // The limit handed to letGoIfUntaken: 2 drawn frames must leave the pixels in place, while 100
    // must release them if nobody asked.
    constexpr int kFrames = 3;
    struct Case {
        const char* name;
        bool inBackground;
        bool taken;
        int frames;
        // Whether each of those frames was drawn: headless, most are not.
        bool framesDrawn;
        // The expected outcome: true means getSurface shows the changed file, false the pixels
        // decoded at first.
        bool readAgain;
    };
    // Its decoding is waited out, not waited for: 100 frames 5 ms apart.
    const Case cases[] = {
        {"not asked for", true, false, 100, true, true},
        {"not yet long enough", true, false, kFrames - 1, true, false},
        {"asked for once", true, true, 100, true, false},
        {"no frame drawn meanwhile", true, false, 100, false, false},
        {"decoded at once", false, false, 100, true, false},
    };
    const fs::path dir = fs::path(VORLO_BINARY_DIR) / "test-output" / "texture" / "untaken";
    fs::create_directories(dir);
    const std::string file = (dir / "picture.png").string();
    const std::string changedFile = (dir / "changed.png").string();
    std::string error;
    SDL_Surface* before = Texture::decode(VORLO_TEST_DATA "/test_atlas.png", error);
    ASSERT_NE(before, nullptr) << error;
    SDL_Surface* changed = SDL_DuplicateSurface(before);
    // Flipping one byte is enough to tell the two files apart, as PNG stores pixels without loss.
    static_cast<uint8_t*>(changed->pixels)[0] ^= 0xff;
    ASSERT_EQ(IMG_SavePNG(changed, changedFile.c_str()), 0) << IMG_GetError();
    std::vector<std::string> logged;
    setLogSink([&logged](const std::string& line) { logged.push_back(line); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the original back, since the case before ended with the changed picture under this
        // name.
        fs::copy_file(VORLO_TEST_DATA "/test_atlas.png", file, fs::copy_options::overwrite_existing);
        auto texture = c.inBackground ? Texture::loadInBackground(file) : Texture::load(file);
        ASSERT_NE(texture, nullptr);
        if (c.taken) {
            // The result is not needed; asking once is what marks the picture as taken.
            texture->getSurface();
        }
        for (int frame = 0; frame < c.frames; ++frame) {
            if (c.framesDrawn) {
                // Age is counted in drawn frames, not in calls of letGoIfUntaken: without this
                // call, 100 rounds leave the picture as it was.
                Texture::frameDrawn();
            }
            texture->letGoIfUntaken(kFrames);
            SDL_Delay(5);
        }
        // Swapped only after the last chance to let go, so the changed pixels can appear only
        // through a reading that getSurface itself sets off.
        fs::copy_file(changedFile, file, fs::copy_options::overwrite_existing);
        EXPECT_TRUE(samePixels(texture->getSurface(), c.readAgain ? changed : before));
    }
    setLogSink(nullptr);
    EXPECT_EQ(logged.size(), 0u);
    SDL_FreeSurface(changed);
    SDL_FreeSurface(before);
}
