/*
 * Exercises the sprite frame cache and the picture cache through their process-wide instances:
 * lookups, missing names, malformed atlas descriptions, and preloading compared with plain
 * loading. Most tests write or name a small atlas, load it, then check the frames found, the
 * pixels drawn and the number of log lines. The caches, the log sink and the backend table are
 * shared state, so a test that swaps or clears one affects whatever runs after it in the same
 * process.
 */
#include "RenderFixture.h"
#include "SamePixels.h"
#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "render/Texture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

using namespace kite;

namespace {
// Collects the log lines that contain a text.
class LogCatcher {
public:
    LogCatcher() {
        // The sink holds a pointer to this object, so the catcher must stay where it was built
        // until its destructor removes the sink.
        setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    // Sets no sink rather than the earlier one, so two catchers must not overlap: the end of one
    // would silence the other.
    ~LogCatcher() { setLogSink(nullptr); }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : _lines) {
            // Counts lines, not occurrences: a line that holds the text twice adds one.
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

private:
    std::vector<std::string> _lines;
};

// A scratch folder holding a copy of the test atlas picture and a description written by the test.
std::string writeAtlas(const std::string& description) {
    // One folder per test: ctest runs the tests of this file in parallel processes.
    std::filesystem::path dir = std::filesystem::path(VORLO_BINARY_DIR) / "test-output" / "atlas" /
                                ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(dir);
    // The folder survives from earlier runs, and some tests call this several times, so the copy
    // must be allowed to replace a file; otherwise copy_file throws.
    std::filesystem::copy_file(VORLO_TEST_DATA "/test_atlas.png", dir / "test_atlas.png",
                               std::filesystem::copy_options::overwrite_existing);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before its path is handed to a loader.
    std::ofstream(dir / "scratch.plist") << description;
    return (dir / "scratch.plist").string();
}
} // namespace

// Adds nothing to the fixture, which supplies the scene and the drawing; it gives these tests
// their suite name.
class SpriteFrameCacheTest : public RenderFixture {};

TEST_F(SpriteFrameCacheTest, FramesHavePixelRectanglesAndSizesInPoints) {
    auto frame = SpriteFrameCache::instance().find("arrow.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x, 2);
    EXPECT_EQ(frame->y, 2);
    EXPECT_EQ(frame->w, 96);
    EXPECT_EQ(frame->h, 64);
    // Points are pixels divided by 2.4: 96 / 2.4 = 40 wide, and 64 / 2.4 is about 26.67 high.
    EXPECT_FLOAT_EQ(frame->size.width, 40);
    EXPECT_FLOAT_EQ(frame->size.height, 64 / 2.4f);
    EXPECT_EQ(frame->name, "arrow.png");
    // Every frame of one atlas shares its one texture, which is what lets sprites batch.
    EXPECT_EQ(frame->texture, SpriteFrameCache::instance().find("bar.png")->texture);
    auto sprite = Sprite::createWithFrameName("arrow.png");
    EXPECT_EQ(sprite->getContentSize(), frame->size);
    EXPECT_EQ(sprite->getFrameName(), "arrow.png");
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsLoggedOnceAndDrawsNothing) {
    LogCatcher log;
    auto first = Sprite::createWithFrameName("no_such_frame.png");
    auto second = Sprite::createWithFrameName("no_such_frame.png");
    // Both sprites asked for the same missing name, yet only the first lookup may log it.
    EXPECT_EQ(log.count("no_such_frame.png"), 1u);
    EXPECT_EQ(first->getFrame(), nullptr);
    EXPECT_EQ(first->getFrameName(), "");
    EXPECT_EQ(first->getContentSize(), Size{});
    EXPECT_FALSE(SpriteFrameCache::instance().has("no_such_frame.png"));

    first->setPosition(240, 160);
    first->setScale(4);
    scene->addChild(first);
    scene->addChild(second);
    drawFrame();
    EXPECT_TRUE(near(pixelAt(240, 160), {0, 0, 0, 255}));
    // The sprite keeps working: a frame set later shows.
    first->setFrameName("checker.png");
    drawFrame();
    // The centre is where four checker cells meet: some mix of their two colours, never the black.
    const SDL_Color centre = pixelAt(240, 160);
    EXPECT_FALSE(near(centre, {0, 0, 0, 255}, 30)) << centre;
    EXPECT_TRUE(centre.r >= 40 && centre.r <= 230 && centre.b >= 160 && centre.b <= 240) << centre;
}

// Without a decoder no atlas ever loads, which loading one says: each frame asked for after that
// would only repeat it.
TEST_F(SpriteFrameCacheTest, WithoutAPictureDecoderMissingFramesAreQuiet) {
    LogCatcher log;
    // The decoder is global, so it is put back before the test ends. The checks in between are
    // EXPECTs: a failing ASSERT would return early and leave later tests without a decoder.
    PictureBackend* decoder = backends().pictures;
    backends().pictures = nullptr;
    EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas(
        writeAtlas("atlas 1 test_atlas.png 256 160\nframe quiet_frame.png 2 2 96 64\n")));
    EXPECT_EQ(SpriteFrameCache::instance().find("quiet_frame.png"), nullptr);
    // A frame already in the cache needs no decoder to be found.
    EXPECT_NE(SpriteFrameCache::instance().find("arrow.png"), nullptr);
    backends().pictures = decoder;
    EXPECT_EQ(log.count("no picture decoder"), 1u);
    EXPECT_EQ(log.count("quiet_frame.png"), 0u);
    // The quiet miss above must not count as already reported, or this lookup would stay silent
    // too.
    EXPECT_EQ(SpriteFrameCache::instance().find("quiet_frame.png"), nullptr);
    EXPECT_EQ(log.count("quiet_frame.png"), 1u) << "with a decoder a missing frame is reported";
}

TEST_F(SpriteFrameCacheTest, BadLinesAreSkippedAndTheRestLoads) {
    LogCatcher log;
    // The picture is 256 by 160. The outside.png frame ends at 200 + 96 = 296 and 100 + 64 = 164,
    // past both edges, while also_good.png ends at 166 and 66 and fits.
    std::string path = writeAtlas("# a comment first\n"
                                  "atlas 1 test_atlas.png 256 160\n"
                                  "\n"
                                  "frame good.png 2 2 96 64\n"
                                  "frame short.png 2 2 96\n"
                                  "frame outside.png 200 100 96 64\n"
                                  "frame negative.png -1 0 4 4\n"
                                  "sprite odd.png 0 0 4 4\n"
                                  // Sums beyond the int range must not wrap back inside.
                                  "frame wrap_x.png 2147483647 0 1 1\n"
                                  "frame wrap_h.png 0 1 1 2147483647\n"
                                  "frame huge.png 99999999999 0 1 1\n"
                                  "frame also_good.png 102 2 64 64\n");
    // Bad frame lines do not fail the load as long as the header and the picture are good.
    EXPECT_TRUE(SpriteFrameCache::instance().loadAtlas(path));
    EXPECT_TRUE(SpriteFrameCache::instance().has("good.png"));
    EXPECT_TRUE(SpriteFrameCache::instance().has("also_good.png"));
    for (const char* bad :
         {"short.png", "outside.png", "negative.png", "odd.png", "wrap_x.png", "wrap_h.png", "huge.png"}) {
        EXPECT_FALSE(SpriteFrameCache::instance().has(bad)) << bad;
    }
    // Seven lines are at fault: the short one, the one outside, the negative one, the unknown
    // keyword and the three with huge numbers. The comment and the blank line add nothing.
    EXPECT_EQ(log.count("scratch.plist:"), 7u) << "one line per bad frame, naming the line";
}

TEST_F(SpriteFrameCacheTest, UnreadableAtlasesFail) {
    LogCatcher log;
    struct Case {
        const char* what;
        std::string description;
    };
    const std::vector<Case> cases = {
        {"no header", "frame a.png 0 0 4 4\n"},
        {"another version", "atlas 2 test_atlas.png 256 160\n"},
        {"a missing picture", "atlas 1 missing.png 256 160\nframe a.png 0 0 4 4\n"},
        {"an empty file", ""},
    };
    // Every case rewrites the same scratch file, so each must be loaded before the next is
    // written.
    for (const Case& c : cases) {
        EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas(writeAtlas(c.description))) << c.what;
    }
    // Two of the failed descriptions name this frame, so a failed load must leave no frames
    // behind.
    EXPECT_FALSE(SpriteFrameCache::instance().has("a.png"));
    EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas("/nonexistent/folder/atlas.plist"));
    EXPECT_GE(log.count(""), cases.size() + 1) << "every failure says why";
}

TEST_F(SpriteFrameCacheTest, PicturesLoadOnceAndAMissingOneIsNull) {
    LogCatcher log;
    auto picture = PictureCache::instance().get(VORLO_TEST_DATA "/test_atlas.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 256);
    EXPECT_FLOAT_EQ(picture->size.height, 160 / 2.4f);
    // Compares pointers: the second request must return the very same object, not an equal one.
    EXPECT_EQ(PictureCache::instance().get(VORLO_TEST_DATA "/test_atlas.png"), picture);
    EXPECT_EQ(PictureCache::instance().get("no_such_picture.png"), nullptr);
    EXPECT_EQ(PictureCache::instance().get("no_such_picture.png"), nullptr);
    EXPECT_EQ(log.count("no_such_picture.png"), 1u);
    auto sprite = Sprite::createWithPicture("no_such_picture.png");
    scene->addChild(sprite);
    // Nothing is checked afterwards; the point is that drawing a sprite without a picture gets
    // through.
    drawFrame();
}

TEST_F(SpriteFrameCacheTest, APreloadedAtlasHasTheSameFramesAndDrawsTheSame) {
    // The fixture loaded the atlas without preloading it.
    const std::shared_ptr<SpriteFrame> direct = SpriteFrameCache::instance().find("arrow.png");
    ASSERT_NE(direct, nullptr);
    // Emptying the cache forces a real second load. The shared pointer held above keeps the old
    // frame and its texture alive for the comparisons.
    SpriteFrameCache::instance().clear();
    SpriteFrameCache::instance().preload(VORLO_TEST_DATA "/test_atlas.plist");
    ASSERT_TRUE(SpriteFrameCache::instance().loadAtlas(VORLO_TEST_DATA "/test_atlas.plist"));
    const std::shared_ptr<SpriteFrame> preloaded = SpriteFrameCache::instance().find("arrow.png");
    ASSERT_NE(preloaded, nullptr);
    // Different textures prove that the atlas was loaded anew and the old frame was not simply
    // handed back.
    EXPECT_NE(preloaded->texture, direct->texture);
    EXPECT_EQ(std::make_tuple(preloaded->x, preloaded->y, preloaded->w, preloaded->h),
              std::make_tuple(direct->x, direct->y, direct->w, direct->h));
    EXPECT_EQ(preloaded->size, direct->size);

    auto sprite = Sprite::createWithFrameName("arrow.png");
    sprite->setPosition(240, 160);
    sprite->setScale(3);
    scene->addChild(sprite);
    SDL_Surface* drawn = drawFrame();
    // The copy has pixels of its own, so the next drawing cannot change the picture it is compared
    // with.
    SDL_Surface* first = SDL_DuplicateSurface(drawn);
    ASSERT_NE(first, nullptr);
    // Puts the old frame in the cache under a second name, so the same sprite can switch to it
    // with its position and scale unchanged.
    SpriteFrameCache::instance().add("direct.png", direct);
    sprite->setFrameName("direct.png");
    EXPECT_TRUE(samePixels(first, drawFrame()));
    EXPECT_TRUE(samePixels(preloaded->texture->getSurface(), direct->texture->getSurface()));
    SDL_FreeSurface(first);
}

TEST_F(SpriteFrameCacheTest, APreloadedAtlasThatCannotLoadFailsAsWithoutPreloading) {
    struct Case {
        const char* what;
        std::string description;
    };
    // In the last case the atlas names its own description as the picture: the file exists but
    // cannot be decoded.
    const std::vector<Case> cases = {
        {"no header", "frame a.png 0 0 4 4\n"},
        {"a missing picture", "atlas 1 missing.png 256 160\nframe a.png 0 0 4 4\n"},
        {"a description that is no picture", "atlas 1 scratch.plist 256 160\nframe a.png 0 0 4 4\n"},
    };
    for (const Case& c : cases) {
        // A new catcher for each case starts the count at zero, and it is gone before the next one
        // sets its sink.
        LogCatcher log;
        const std::string path = writeAtlas(c.description);
        SpriteFrameCache::instance().preload(path);
        // The outcome of a preload shows here, in the result of the load that follows it.
        EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas(path)) << c.what;
        EXPECT_EQ(log.count(""), 1u) << c.what << ": the failure is said once";
        EXPECT_FALSE(SpriteFrameCache::instance().has("a.png")) << c.what;
    }
    LogCatcher log;
    SpriteFrameCache::instance().preload("/nonexistent/folder/atlas.plist");
    EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas("/nonexistent/folder/atlas.plist"));
    EXPECT_EQ(log.count("cannot read"), 1u);
}

TEST_F(SpriteFrameCacheTest, APreloadedPictureIsTheSamePictureAndAMissingOneIsNull) {
    const std::shared_ptr<SpriteFrame> direct =
        PictureCache::instance().get(VORLO_TEST_DATA "/test_atlas.png");
    ASSERT_NE(direct, nullptr);
    // Without this, get() could return the picture loaded above and the preload would go untested.
    PictureCache::instance().clear();
    LogCatcher log;
    PictureCache::instance().preload(VORLO_TEST_DATA "/test_atlas.png");
    PictureCache::instance().preload("no_such_picture.png");
    const std::shared_ptr<SpriteFrame> preloaded =
        PictureCache::instance().get(VORLO_TEST_DATA "/test_atlas.png");
    ASSERT_NE(preloaded, nullptr);
    EXPECT_EQ(preloaded->size, direct->size);
    EXPECT_TRUE(samePixels(preloaded->texture->getSurface(), direct->texture->getSurface()));
    EXPECT_EQ(PictureCache::instance().get(VORLO_TEST_DATA "/test_atlas.png"), preloaded);
    EXPECT_EQ(PictureCache::instance().get("no_such_picture.png"), nullptr);
    EXPECT_EQ(PictureCache::instance().get("no_such_picture.png"), nullptr);
    // The single line covers the preload and both requests that follow it.
    EXPECT_EQ(log.count("no_such_picture.png"), 1u);
}

TEST_F(SpriteFrameCacheTest, APreloadedAtlasDamagedPastItsHeaderSaysSoOnceAndDrawsNothing) {
    // The header reads, so the frames are known at once; the fault shows when the pixels are decoded.
    std::string png;
    ASSERT_TRUE(Files::readFile(VORLO_TEST_DATA "/test_atlas.png", png));
    const std::string path = writeAtlas("atlas 1 damaged.png 256 160\nframe a.png 2 2 96 64\n");
    const std::string damaged = std::filesystem::path(path).parent_path() / "damaged.png";
    // Half the file keeps the header but loses pixel data. Binary mode stops platforms that
    // translate line ends from altering the bytes. The folder exists by now because writeAtlas()
    // made it.
    std::ofstream(damaged, std::ios::binary) << png.substr(0, png.size() / 2);
    LogCatcher log;
    SpriteFrameCache::instance().preload(path);
    // The load succeeds despite the damage, so the caller cannot learn of it from this result.
    ASSERT_TRUE(SpriteFrameCache::instance().loadAtlas(path));
    auto sprite = Sprite::createWithFrameName("a.png");
    sprite->setPosition(240, 160);
    sprite->setScale(3);
    scene->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) {
        drawFrame();
        EXPECT_TRUE(near(pixelAt(240, 160), {0, 0, 0, 255})) << "frame " << frame;
        // Takes effect on the next drawing: the frames are drawn at 0, 30 and 0 degrees, so the
        // damaged texture is tried both upright and rotated.
        sprite->setRotation(frame == 0 ? 30.0f : 0.0f);
    }
    // Three drawings use the damaged picture, but the decoding fault is logged once.
    EXPECT_EQ(log.count("damaged.png"), 1u);
    EXPECT_EQ(SpriteFrameCache::instance().find("a.png")->texture.get(), sprite->getFrame()->texture.get());
}
