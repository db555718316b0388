// The game scene layer over a real game manager, without a view: the hill drawing, the zoom and
// the touch and pause behaviour.
#include "scene/GameLayer.h"
#include "core/Jump.h"
#include "core/JumpSite.h"
#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A snapshot of one sprite by value, so it outlives the redraw that frees the sprite. The
// defaulted comparison is exact, floats included, which lets two whole drawings be compared as
// vectors.
struct SpriteState {
    std::string frame;
    float x, y, scaleX, scaleY;
    kite::Color3 color;
    int order;
    bool operator==(const SpriteState&) const = default;
};

// Looks at direct children only and keeps their order, which matters when two results are
// compared.
std::vector<SpriteState> spritesOf(kite::Node* parent, const std::string& prefix) {
    std::vector<SpriteState> out;
    for (const auto& child : parent->getChildren()) {
        auto* s = dynamic_cast<kite::Sprite*>(child.get());
        // Searching backwards from position 0 can match only at the start of the name, so
        // "ambient_flag_50m.png" does not also find "ambient_flag_150m.png".
        if (s && s->getFrameName().rfind(prefix, 0) == 0) {
            out.push_back({s->getFrameName(), s->getPosition().x, s->getPosition().y, s->getScaleX(),
                           s->getScaleY(), s->getColor(), s->getDrawOrder()});
        }
    }
    return out;
}

class GameLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock stands still until a test advances it, so seeds taken from the time are
        // repeatable.
        kite::Clock::setVirtual(1766448000);
        // Process id and test name together keep tests that run in parallel from sharing a
        // settings folder.
        folder = std::filesystem::temp_directory_path() /
                 ("vorlo-layer-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        kite::Files::setWritableDir(folder.string());
        kite::Settings::instance().open(folder.string());
        kite::Director::instance().reset();
        kite::Files::setAssetDir(VORLO_ASSET_DIR);
        ASSERT_TRUE(kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist"));
        gm = GameManager::getInstance();
        gm->gameManagerInit();
        scene = kite::Scene::create();
        layer = GameLayer::createLayer();
        scene->addChild(layer, 40, 12);
        // The manager receives a bare pointer while the fixture keeps the owning one, so the layer
        // must outlive this registration.
        gm->set_gameLayer(layer.get());
        kite::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        // The manager has to forget the layer before the fixture and the scene let go of it, or
        // its pointer would dangle.
        gm->set_gameLayer(nullptr);
        kite::Director::instance().reset();
        layer.reset();
        scene.reset();
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        std::filesystem::remove_all(folder);
        kite::Clock::setReal();
    }
    // Draws the hill from scratch. The reset comes first because it empties the nodes that the
    // drawing fills.
    void draw() {
        layer->_resetSiteNode();
        layer->drawSite(gm->get_jumpSite());
    }
    // Steps the director in frames of 1/60 second and rounds up to whole frames: 0.99 seconds
    // takes 60 steps, the last one beginning at 59/60.
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            kite::Director::instance().step(1.0 / 60);
        }
    }
    // Path length along the ground from the table edge to x, in metres, sampled as the flags are.
    double pathTo(float target, float* previousSample) {
        JumpSite* site = gm->get_jumpSite();
        double d = 0;
        float prev = site->takeoffX;
        // The step is added in double and rounded back to float each time, so the rounding adds up
        // along the way. A different step or type would shift the samples away from those of the
        // flags.
        for (float x = site->takeoffX; x <= target; x = static_cast<float>(static_cast<double>(x) + 0.005)) {
            // The first sample has no predecessor and adds no length. If the target lies before
            // the second sample, the result is 0 and previousSample keeps the caller's value.
            if (x != site->takeoffX) {
                float dx = x - prev;
                float dy = site->calculateGroundY(x) - site->calculateGroundY(prev);
                *previousSample = static_cast<float>(d);
                d += std::sqrt(dx * dx + dy * dy) * site->metresPerUnit;
            }
            prev = x;
        }
        return d;
    }
    std::filesystem::path folder;
    GameManager* gm = nullptr;
    std::shared_ptr<kite::Scene> scene;
    std::shared_ptr<GameLayer> layer;
};

} // namespace

// The limit of ten metres is exclusive: 10 shows no flag and 10.5 does. The 400 case lies beyond
// the landing zone, so the search along the ground never reaches it.
TEST_F(GameLayerTest, LastJumpFlagOnlyForDistancesAboveTenMetresInsideTheLandingZone) {
    struct Case {
        float latest;
        bool shown;
    } cases[] = {{0, false}, {10, false}, {10.5f, true}, {12, true}, {180, true}, {400, false}};
    for (const Case& c : cases) {
        gm->set_latestDistance(c.latest);
        draw();
        auto flags = spritesOf(layer->get_siteNode(), "ambient_flag_last_jump.png");
        ASSERT_EQ(flags.size(), c.shown ? 1u : 0u) << "latest distance " << c.latest;
        if (c.shown) {
            // The flag stands at the first sample whose path length passes the latest distance.
            float before = 0;
            // Node positions hold 600 points for each unit of site x, so a flag at 1200 stands at
            // x = 2. The two checks below then enclose the latest distance between neighbouring
            // samples.
            double at = pathTo(flags[0].x / 600, &before);
            EXPECT_GT(at, c.latest);
            EXPECT_LE(before, c.latest);
        }
    }
}

TEST_F(GameLayerTest, DistanceFlagsEachOnceAndNoneWhenTheTableIsPastTheLandingEnd) {
    draw();
    const char* names[] = {"ambient_flag_50m.png", "ambient_flag_100m.png", "ambient_flag_150m.png",
                           "ambient_flag_200m.png", "ambient_flag_250m.png"};
    for (const char* name : names) {
        EXPECT_EQ(spritesOf(layer->get_siteNode(), name).size(), 1u) << name;
    }
    EXPECT_EQ(spritesOf(layer->get_siteNode(), "ambient_flag_50m.png")[0].order, 70);

    JumpSite* site = gm->get_jumpSite();
    // With the landing end moved onto the table edge no stretch is left to place flags on. The
    // bare "ambient_flag" prefix below covers the distance flags and the last jump flag alike.
    site->landingEndX = site->takeoffX;
    draw();
    EXPECT_TRUE(spritesOf(layer->get_siteNode(), "ambient_flag").empty());
}

TEST_F(GameLayerTest, EmptyingTheDrawingLetsGoOfTheSponsorBoards) {
    draw();
    ASSERT_NE(layer->_transparentRamp, nullptr);
    ASSERT_NE(layer->_transparentArena, nullptr);
    // The layer's member points at the same node the scenery holds under tag 300, so it is valid
    // only as long as that scenery exists.
    EXPECT_EQ(layer->get_sceneryNode()->getChildByTag(300), layer->_transparentRamp);
    layer->_resetSiteNode();
    // The boards were freed with the scenery: a sponsor rotation now must find none.
    EXPECT_EQ(layer->_transparentRamp, nullptr);
    EXPECT_EQ(layer->_transparentArena, nullptr);
    // Runs between the reset and the next drawing, the moment when there are no boards to put
    // logos on.
    gm->updateSponsor();
    layer->drawSite(gm->get_jumpSite());
    // The drawing must store the new boards again, otherwise later sponsor changes would find
    // nothing to update.
    EXPECT_EQ(layer->get_sceneryNode()->getChildByTag(300), layer->_transparentRamp);
    EXPECT_FALSE(layer->_transparentArena->getChildren().empty()) << "the new arena carries logos";
}

TEST_F(GameLayerTest, RedrawingGivesTheSameTreesButNewClouds) {
    // Each drawing reseeds the generator with the wall clock once its trees are placed; the next
    // drawing comes at a later second.
    kite::Clock::advance(7);
    draw();
    auto trees = spritesOf(layer->get_sceneryNode(), "ambient_tree");
    auto clouds = spritesOf(layer->getChildByTag(101), "ambient_cloud");
    kite::Clock::advance(7);
    draw();
    // Guards the comparison that follows: two empty lists would also be equal.
    EXPECT_GT(trees.size(), 100u);
    EXPECT_EQ(spritesOf(layer->get_sceneryNode(), "ambient_tree"), trees);
    EXPECT_EQ(clouds.size(), 20u);
    EXPECT_NE(spritesOf(layer->getChildByTag(101), "ambient_cloud"), clouds);
    // One sky only, however often the hill is drawn.
    int skies = 0;
    // The sky hangs directly on the layer, not under the nodes the reset empties, so a drawing
    // that forgot to replace it would leave two children with tag 101.
    for (const auto& child : layer->getChildren()) {
        skies += child->getTag() == 101;
    }
    EXPECT_EQ(skies, 1);
}

TEST_F(GameLayerTest, ZoomEndStatesAndADrawingStopsAZoomInProgress) {
    const kite::Size size = kite::Director::instance().getVisibleSize();
    draw();
    EXPECT_FLOAT_EQ(layer->getScale(), 2);
    EXPECT_EQ(layer->getPosition(), kite::Vec2(0, -0.75f * size.height));

    kite::EventDispatcher::instance().post(GameEvents::EVENT_ZOOM_OUT);
    // This comes to 60 frames, about one full second, so the scale is checked right at the end of
    // the wait.
    runFor(0.99);
    EXPECT_FLOAT_EQ(layer->getScale(), 2) << "the zoom out waits one second";
    runFor(4.05);
    EXPECT_FLOAT_EQ(layer->getScale(), 1);
    EXPECT_NEAR(layer->getPosition().x, 0, 1e-3);
    EXPECT_NEAR(layer->getPosition().y, 0, 1e-3);

    kite::EventDispatcher::instance().post(GameEvents::EVENT_ZOOM_IN);
    // Zooming in ends at the same scale as a fresh drawing but at another position, so the two
    // states can be told apart only by position.
    runFor(5.05);
    EXPECT_FLOAT_EQ(layer->getScale(), 2);
    EXPECT_NEAR(layer->getPosition().x, -0.5f * size.width, 1e-3);
    EXPECT_NEAR(layer->getPosition().y, -0.33f * size.height, 1e-3);

    kite::EventDispatcher::instance().post(GameEvents::EVENT_ZOOM_OUT);
    // Two seconds lie past the one second wait, so the zoom is already moving when the hill is
    // redrawn.
    runFor(2);
    draw();
    // A zoom that survived the redraw would move the layer during this second. The position is
    // therefore compared exactly afterwards, without the tolerance used for finished zooms.
    runFor(1);
    EXPECT_FLOAT_EQ(layer->getScale(), 2);
    EXPECT_EQ(layer->getPosition(), kite::Vec2(0, -0.75f * size.height));
}

TEST_F(GameLayerTest, EveryTouchThatBeginsEndsOnceAndPausingStopsTouchesAndTimers) {
    std::vector<std::string> posted;
    for (const char* name :
         {GameEvents::EVENT_TOUCH_BEGAN, GameEvents::EVENT_TOUCH_MOVED, GameEvents::EVENT_TOUCH_ENDED}) {
        // The listeners write to a local vector by reference and stay registered until TearDown
        // resets the dispatcher.
        kite::EventDispatcher::instance().addListener(
            name, [&](kite::CustomEvent& e) { posted.push_back(e.name); });
    }
    kite::EventDispatcher& input = kite::EventDispatcher::instance();
    input.touchBegan({100, 100});
    input.touchMoved({120, 100});
    input.touchEnded({120, 100});
    input.touchBegan({100, 100});
    // A cancelled touch posts no ended event, so the list closes with the second began.
    input.touchCancelled();
    EXPECT_EQ(posted, (std::vector<std::string>{"EVENT_TOUCH_BEGAN", "EVENT_TOUCH_MOVED", "EVENT_TOUCH_ENDED",
                                                "EVENT_TOUCH_BEGAN"}));

    kite::EventDispatcher::instance().post(GameEvents::EVENT_PAUSE_GAME);
    // Emptied after the pause is posted, so that only what happens during the pause is counted.
    posted.clear();
    kite::Audio::instance().clearPlayLog();
    const float clock = gm->get_time();
    input.touchBegan({100, 100});
    input.touchEnded({100, 100});
    // Longer than the 15.1 seconds that are enough for a sound after resuming, so silence here
    // comes from the pause and not from too short a wait.
    runFor(16);
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(kite::Audio::instance().playLog().empty()) << "no ambient sound while paused";
    EXPECT_FLOAT_EQ(gm->get_time(), clock) << "no game tick while paused";

    kite::EventDispatcher::instance().post(GameEvents::EVENT_RESUME_GAME);
    runFor(15.1);
    EXPECT_GT(gm->get_time(), clock);
    EXPECT_FALSE(kite::Audio::instance().playLog().empty());
}
