/*
 * Checks which picture an animate action shows after each step, for a fixed number of loops, with
 * the earlier picture restored, and without end. The fixture registers named frames in the shared
 * SpriteFrameCache, and shownOver collects the sprite's frame name after every step for comparison
 * with a worked-out list. TearDown empties the cache, so the names do not reach other tests.
 */
#include "SceneFixture.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <string>
#include <vector>

using namespace kite;

namespace {

class AnimateFixture : public SceneFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the sprite is added to its scene; the frames must be
        // cached before the sprite is created by name.
        SceneFixture::SetUp();
        for (const char* name : {"a.png", "b.png", "c.png", "rest.png"}) {
            auto frame = std::make_shared<SpriteFrame>();
            frame->name = name;
            frame->size = {10, 10};
            SpriteFrameCache::instance().add(name, frame);
        }
        sprite = Sprite::createWithFrameName("rest.png");
        scene->addChild(sprite);
    }
    void TearDown() override {
        SpriteFrameCache::instance().clear();
        SceneFixture::TearDown();
    }
    // The frame shown after each of n frames of dt.
    std::vector<std::string> shownOver(int n, double dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            Director::instance().step(dt);
            shown.push_back(sprite->getFrameName());
        }
        return shown;
    }
    std::shared_ptr<Sprite> sprite;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(AnimateFixture, ShowsEachFrameForItsTimeOverEveryLoop) {
    // Two loops of three pictures at 0.1 s last 0.6 s, so the 16 steps below go slightly past the
    // end.
    sprite->runAction(act::animate({"a.png", "b.png", "c.png"}, 0.1f, 2));
    // The first picture is already there before any step has run.
    EXPECT_EQ(sprite->getFrameName(), "a.png");
    // 0.04 s frames: 0.04 a, 0.08 a, 0.12 b, 0.16 b, 0.20 c, 0.24 c, 0.28 c, 0.32 a, ... 0.60 ends on c.
    EXPECT_EQ(shownOver(16, 0.04),
              (Names{"a.png", "a.png", "b.png", "b.png", "c.png", "c.png", "c.png", "a.png", "a.png", "b.png",
                     "b.png", "b.png", "c.png", "c.png", "c.png", "c.png"}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateFixture, RestoreBringsBackTheFrameShownBefore) {
    uint64_t endedIn = 0;
    sprite->runAction(act::sequence({act::animate({"a.png", "b.png"}, 0.25f, 1, true),
                                     act::call([&] { endedIn = Director::instance().getFrameCount(); })}));
    // The steps reach 0.3 s on b.png and 0.5 s at the end, where the earlier picture returns and
    // the call runs in the same frame.
    EXPECT_EQ(shownOver(5, 0.1), (Names{"a.png", "a.png", "b.png", "b.png", "rest.png"}));
    EXPECT_EQ(endedIn, 5u);
}

TEST_F(AnimateFixture, AnEndlessAnimationKeepsCycling) {
    sprite->runAction(act::repeatForever(act::animate({"a.png", "b.png"}, 0.1f)));
    // A round lasts 0.2 s. Index 36 is the 37th step, at 37 * 0.05 = 1.85 s.
    const Names shown = shownOver(40, 0.05);
    // 1.85 s to 2.0 s: the tenth round, then the first frame again.
    EXPECT_EQ(Names(shown.begin() + 36, shown.end()), (Names{"a.png", "b.png", "b.png", "a.png"}));
}
