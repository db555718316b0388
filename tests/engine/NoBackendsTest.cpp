// The engine's core with no media or network parts installed, as vorlo-sim runs it: nothing is
// drawn, decoded, heard or fetched, and nothing fails worse than that.
#include "SceneFixture.h"
#include "engine/Audio.h"
#include "engine/Backends.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Label.h"
#include "engine/PictureCache.h"
#include "engine/RenderTarget.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"

using namespace kite;

namespace {

// Swaps the global set of backends for an empty one during each test and puts the saved set back
// afterwards, so other tests in the process are not affected.
class NoBackendsTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Files::setAssetDir(VORLO_ASSET_DIR);
        // The audio singleton outlives a test, so it is shut down on both sides of the swap and
        // carries nothing from one set of backends to the other.
        Audio::instance().shutdown();
        saved = backends();
        backends() = Backends{};
    }
    void TearDown() override {
        backends() = saved;
        Audio::instance().shutdown();
        // Drops what was looked up without backends, before later tests use the shared cache.
        PictureCache::instance().clear();
        SceneFixture::TearDown();
    }
    Backends saved;
};

} // namespace

// Nodes are still created and usable, with a size of zero, while views and render targets come
// back null and loading or saving reports false. Stepping frames with such nodes in the scene must
// work too.
TEST_F(NoBackendsTest, NodesMeasureNothingAndStepWithoutAPicture) {
    auto label = Label::create("12.5 M", "Dosis-Bold.otf", 12);
    EXPECT_EQ(label->getContentSize(), Size{});
    label->setString("123.5 M");
    EXPECT_EQ(label->getContentSize(), Size{});
    EXPECT_FALSE(SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist"));
    EXPECT_EQ(PictureCache::instance().get("background_mountains.png"), nullptr);
    auto picture = Sprite::createWithPicture("background_mountains.png");
    EXPECT_EQ(picture->getContentSize(), Size{});
    scene->addChild(label);
    scene->addChild(picture);
    EXPECT_EQ(View::createHeadless(64, 64), nullptr);
    EXPECT_EQ(RenderTarget::create(10, 10), nullptr);
    EXPECT_FALSE(Director::instance().saveScreenshot("/nonexistent/never.png"));
    frames(3, 1.0 / 60);
}

TEST_F(NoBackendsTest, SoundIsRecordedAndNotPlayed) {
    Audio& audio = Audio::instance();
    audio.clearPlayLog();
    const unsigned id = audio.play("audio/22_tada.mp3", false, 1, 0, 1);
    // The call still hands out a nonzero id, so callers can keep it as usual, but nothing is
    // playing under it.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(audio.isPlaying(id));
    ASSERT_EQ(audio.playLog().size(), 1u);
    EXPECT_EQ(audio.playLog()[0].file, "audio/22_tada.mp3");
}

TEST_F(NoBackendsTest, RequestsFailAsUnconnectedOnTheNextFrame) {
    std::vector<HttpResponse> answers;
    Http::instance().get("http://127.0.0.1:9/never", [&](const HttpResponse& r) { answers.push_back(r); });
    Http::instance().post("http://127.0.0.1:9/never", "x", "",
                          [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty()) << "answers arrive in a frame, never inside the call";
    // One frame is enough to deliver both failures, while the vector the callbacks refer to is
    // still in scope.
    frames(1, 1.0 / 60);
    ASSERT_EQ(answers.size(), 2u);
    for (const HttpResponse& r : answers) {
        EXPECT_EQ(r.code, -1);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.empty());
    }
}
