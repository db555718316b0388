// Stepping visits only the nodes with actions or timers, kept in order from frame to frame; these
// cases hold it to stepping a copy of the whole tree taken when the frame begins.
#include "SceneFixture.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/View.h"

#include <functional>
#include <string>
#include <vector>

using namespace kite;

namespace {

class StepOrderTest : public SceneFixture {
protected:
    // An action that notes the name each frame it steps.
    Action::Ptr note(const std::string& name) {
        return act::repeatForever(act::call([this, name] { seen.push_back(name); }));
    }
    std::vector<std::string> seen;
};

} // namespace

TEST_F(StepOrderTest, ANodeGivenActionsDuringTheFrameStepsThenOnlyIfItsTurnIsStillToCome) {
    auto before = addNode(1);
    auto middle = addNode(2);
    auto after = addNode(3);
    frames(1, 0.1);
    middle->runAction(act::call([&] {
        before->runAction(note("before"));
        after->runAction(note("after"));
    }));
    frames(1, 0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"after"}));
    seen.clear();
    frames(1, 0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"before", "after"}));
}

TEST_F(StepOrderTest, ANewDrawOrderTakesEffectFromTheNextFrame) {
    auto first = addNode(1);
    auto second = addNode(2);
    first->runAction(note("first"));
    second->runAction(note("second"));
    first->runAction(act::call([&] { first->setDrawOrder(3); }));
    frames(1, 0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    seen.clear();
    frames(1, 0.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "first"}));
}

TEST_F(StepOrderTest, AnActionStoppedAndStartedAgainInOneFrameRunsOnceAFrameAfter) {
    auto node = addNode();
    int ticks = 0;
    auto counter = act::repeatForever(act::call([&] { ++ticks; }));
    node->runAction(counter);
    node->runAction(act::call([&] {
        node->stopAllActions();
        node->runAction(counter);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }));
    frames(1, 0.1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(3, 0.1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(StepOrderTest, NodesAndActionsDroppedDuringTheFrameStayAliveUntilItEnds) {
    auto parent = addNode(1);
    auto child = Node::create();
    parent->addChild(child);
    std::weak_ptr<Node> parentWatch = parent, childWatch = child;
    int childTicks = 0;
    child->runAction(act::repeatForever(act::call([&] { ++childTicks; })));
    auto runner = addNode(0);
    runner->runAction(act::call([&] {
        parent->removeFromParent();
        // The child, out of the scene now, loses its last owner while the frame still runs.
        child->removeFromParent();
        parent.reset();
        child.reset();
    }));
    // An action whose node drops it, the last hold on it, while it steps.
    runner->runAction(act::call([&] { runner->stopAllActions(); }));
    frames(1, 0.1);
    EXPECT_EQ(childTicks, 0);
    EXPECT_TRUE(parentWatch.expired());
    EXPECT_TRUE(childWatch.expired());
    EXPECT_EQ(runner->getNumberOfRunningActions(), 0u);
}

namespace {

// A sprite flipping between two frames every 0.437 s, and the frame it should show after a clock of
// `elapsed` seconds of its own (its frames start away from any frame's edge at 0.1 s a frame). The
// frames are drawn, as the game's are.
class QuietAnimationTest : public StepOrderTest {
protected:
    void SetUp() override {
        StepOrderTest::SetUp();
        Director::instance().setView(View::createHeadless(48, 32));
        ASSERT_NE(Director::instance().getView(), nullptr);
        for (const char* name : {"quiet_a", "quiet_b"}) {
            auto frame = std::make_shared<SpriteFrame>();
            frame->name = name;
            frame->size = {10, 10};
            SpriteFrameCache::instance().add(name, frame);
        }
        sprite = Sprite::create();
        scene->addChild(sprite, 5);
        sprite->runAction(act::animate({"quiet_a", "quiet_b"}, kPerFrame, 1000));
    }
    void TearDown() override {
        SpriteFrameCache::instance().clear();
        StepOrderTest::TearDown();
    }
    static std::string expected(double elapsed) {
        return static_cast<long>(elapsed / kPerFrame) % 2 == 0 ? "quiet_a" : "quiet_b";
    }
    // Runs frames of dt seconds, checking the frame shown after each; `steps(i)` says whether the
    // sprite's own clock moves in frame i.
    void play(
        int count, double dt, const std::function<bool(int)>& steps = [](int) { return true; }) {
        for (int i = 0; i < count; ++i, ++frame) {
            frames(1, dt);
            if (steps(frame)) {
                clock += dt;
            }
            ASSERT_EQ(sprite->getFrameName(), expected(clock)) << "frame " << frame;
        }
    }
    static constexpr float kPerFrame = 0.437f;
    std::shared_ptr<Sprite> sprite;
    double clock = 0;
    int frame = 0;
};

} // namespace

TEST_F(QuietAnimationTest, ALongAnimationShowsEachFrameOnTime) {
    play(60, 0.1);
    // Frames of another length from the middle of a stretch on.
    play(60, 0.05);
}

TEST_F(QuietAnimationTest, PausedBeforeOrAfterItsTurnItsClockStopsFromThatFrameOrTheNext) {
    auto before = addNode(1);
    auto after = addNode(9);
    // Frame 12 (counted from 0): paused before its turn, so it does not move then; frame 20:
    // resumed before its turn; frame 30: paused after its turn; frame 35: resumed after its turn.
    before->runAction(act::sequence({act::delay(1.25f), act::call([&] { sprite->pause(); }), act::delay(0.8f),
                                     act::call([&] { sprite->resume(); })}));
    after->runAction(act::sequence({act::delay(3.05f), act::call([&] { sprite->pause(); }), act::delay(0.5f),
                                    act::call([&] { sprite->resume(); })}));
    play(60, 0.1, [](int i) { return (i < 12 || i >= 20) && (i <= 30 || i >= 36); });
}

TEST_F(QuietAnimationTest, StoppedOrStartedAgainFromAnotherNodeMidStretch) {
    auto other = addNode(1);
    Action* running = nullptr;
    other->runAction(act::sequence({act::delay(0.75f), act::call([&] {
                                        running = sprite->getActionByTag(kNoTag);
                                        sprite->stopAllActions();
                                    })}));
    play(7, 0.1);
    frames(1, 0.1);
    EXPECT_NE(running, nullptr);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    const std::string shown = sprite->getFrameName();
    frames(20, 0.1);
    EXPECT_EQ(sprite->getFrameName(), shown) << "a stopped animation shows nothing new";
    sprite->runAction(act::animate({"quiet_a", "quiet_b"}, kPerFrame, 1000));
    clock = 0;
    play(30, 0.1);
}

TEST_F(StepOrderTest, ASequenceSleepsThroughItsDelaysAndStillActsOnTime) {
    struct Case {
        const char* name;
        double dt;
        std::function<Action::Ptr(std::function<void()>)> make;
    };
    const std::vector<Case> cases = {
        {"short delay", 1.0 / 60,
         [](auto fn) {
             return act::sequence({act::delay(0.5f), act::call(fn)});
         }},
        {"long delay then a fade", 1.0 / 60,
         [](auto fn) {
             return act::sequence({act::delay(7.3f), act::fadeOut(0.2f), act::call(fn)});
         }},
        {"delays of another frame time", 1.0 / 50,
         [](auto fn) {
             return act::sequence({act::delay(2), act::call(fn), act::delay(3.01f), act::call(fn)});
         }},
        {"repeated", 1.0 / 60,
         [](auto fn) {
             return act::repeat(act::sequence({act::delay(0.7f), act::call(fn)}), 9);
         }},
        {"forever", 1.0 / 60,
         [](auto fn) {
             return act::repeatForever(act::sequence({act::delay(1.1f), act::call(fn)}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        int frame = 0;
        std::vector<int> inScene, onTime;
        auto node = addNode(2);
        node->runAction(c.make([&] { inScene.push_back(frame); }));
        // The same action on a node of its own, stepped every frame.
        auto alone = Node::create();
        alone->runAction(c.make([&] { onTime.push_back(frame); }));
        // Something else in the scene changes now and then, so that the order is built again.
        auto other = addNode(1);
        for (; frame < 900; ++frame) {
            if (frame % 97 == 0) {
                other->removeFromParent();
                scene->addChild(other, frame % 2 == 0 ? 1 : 3);
            }
            frames(1, c.dt);
            alone->stepActions(c.dt);
        }
        EXPECT_FALSE(onTime.empty());
        EXPECT_EQ(inScene, onTime);
    }
}
