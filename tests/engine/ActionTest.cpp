/*
 * Checks when actions end and which values they produce, by stepping a scene with chosen frame
 * times. The parameterised suite compares the frame in which a composed action finishes; the
 * single tests look at values on the way, endless repeats, tags, and actions that stop or remove
 * their own node. Many of the expected numbers rest on one rule: time left over when an action
 * ends goes to the next one, so an end depends on the summed time and not on how the frames fall.
 */
#include "SceneFixture.h"
#include "engine/Actions.h"

#include <cmath>
#include <functional>

using namespace kite;

namespace {

// build is a function so that each test gets a fresh action. name also becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct TimingCase {
    const char* name;
    std::function<Action::Ptr()> build;
    double dt;
    // Frame (counted from 1) in which the action finishes: the first frame whose summed time reaches
    // the action's length.
    uint64_t endFrame;
};

// GoogleTest finds this overload through the argument's namespace and shows the name instead of
// the raw bytes of the struct.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class ActionTiming : public SceneFixture, public ::testing::WithParamInterface<TimingCase> {};

} // namespace

TEST_P(ActionTiming, FinishesOnTheFrameTheSummedTimeReachesItsLength) {
    const TimingCase& c = GetParam();
    auto node = addNode();
    uint64_t endedIn = 0;
    // The call takes no time of its own, so it runs in the very frame in which the built action
    // ends.
    node->runAction(
        act::sequence({c.build(), act::call([&] { endedIn = Director::instance().getFrameCount(); })}));
    // The spare frames let an action that ends late still record its frame, so that the failure
    // shows the wrong number.
    frames(static_cast<int>(c.endFrame) + 5, c.dt);
    EXPECT_EQ(endedIn, c.endFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionTiming,
    ::testing::Values(
        TimingCase{"DelayThenFadeAtSixtyHz",
                   [] {
                       // 1.5 s at 60 frames a second is exactly 90 frames.
                       return act::sequence({act::delay(1), act::fadeOut(0.5f)});
                   },
                   1.0 / 60, 90},
        TimingCase{"DelayThenFadeAtOddFrameTime",
                   [] {
                       // 1.5 / 0.035 is 42.9, so the end falls in frame 43.
                       return act::sequence({act::delay(1), act::fadeOut(0.5f)});
                   },
                   0.035, 43},
        // Without the carried-over rest the second delay would start from zero on frame 3 and end on 6.
        TimingCase{"TwoQuarterDelaysAtATenth",
                   [] {
                       return act::sequence({act::delay(0.25f), act::delay(0.25f)});
                   },
                   0.1, 5},
        TimingCase{"InstantActionsTakeNoTime",
                   [] {
                       // Only the two delays count: 0.4 s in steps of 0.1 s.
                       return act::sequence(
                           {act::call([] {}), act::delay(0.2f), act::call([] {}), act::delay(0.2f)});
                   },
                   0.1, 4},
        TimingCase{"RepeatFiveAtSixtyHz",
                   [] {
                       return act::repeat(act::moveBy(0.3f, {10, 0}), 5);
                   },
                   1.0 / 60, 90},
        TimingCase{"RepeatFiveAtOddFrameTime",
                   [] {
                       // 5 * 0.3 s is 1.5 s, and 1.5 / 0.07 is 21.4, so the end falls in frame 22.
                       return act::repeat(act::moveBy(0.3f, {10, 0}), 5);
                   },
                   0.07, 22},
        TimingCase{"RepeatOfSequence",
                   [] {
                       // Seven rounds of 0.15 s are 1.05 s, which is 35 frames of 0.03 s.
                       return act::repeat(act::sequence({act::delay(0.1f), act::fadeTo(0.05f, 10)}), 7);
                   },
                   0.03, 35},
        TimingCase{"TogetherEndsWithTheLongest",
                   [] {
                       // The inner sequence of 0.5 s outlasts the delay of 0.4 s. With the last
                       // delay that makes 0.8 s, and 0.8 / 0.07 is 11.4, hence frame 12.
                       return act::sequence(
                           {act::together(
                                {act::delay(0.4f), act::sequence({act::delay(0.2f), act::delay(0.3f)})}),
                            act::delay(0.3f)});
                   },
                   0.07, 12},
        TimingCase{"EasedMoveKeepsItsLength",
                   [] {
                       // Easing changes the progress but not the length: 4 / 0.3 is 13.3, hence
                       // frame 14.
                       return act::easeInOut(act::moveTo(4, {100, 0}), 2);
                   },
                   0.3, 14}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneFixture, LeftoverTimeAdvancesTheNextActionInTheSameFrame) {
    auto node = addNode();
    node->runAction(act::sequence({act::delay(1), act::fadeOut(0.5f)}));
    // Frame 29 at 0.035 s reaches 1.015 s: the fade has already run 0.015 s of its 0.5 s.
    frames(29, 0.035);
    // 0.015 / 0.5 is 0.03, so the opacity is 255 * 0.97 = 247.35, rounded to 247.
    EXPECT_EQ(node->getOpacity(), static_cast<uint8_t>(std::lround(255 * (1 - 0.015 / 0.5))));
}

TEST_F(SceneFixture, RepeatedMoveByAddsUpAndEndsExactly) {
    auto node = addNode();
    node->setPosition(5, 5);
    node->runAction(act::repeat(act::moveBy(0.3f, {10, -2}), 5));
    // 22 * 0.07 s is 1.54 s, slightly past the length of 1.5 s; the surplus must not push the node
    // beyond five full moves.
    frames(22, 0.07);
    EXPECT_FLOAT_EQ(node->getPosition().x, 55);
    EXPECT_FLOAT_EQ(node->getPosition().y, -5);
}

TEST(EaseInOut, ValuesAtTimeFractions) {
    struct Case {
        double f, rate, expected;
    };
    // The expected values are half of (2f)^rate in the lower half: for f = 0.25 and rate 2, 0.5
    // squared is 0.25, halved 0.125. The upper half mirrors this, so 0.75 gives 1 - 0.125 = 0.875.
    const Case cases[] = {{0, 2, 0}, {0.25, 2, 0.125},  {0.5, 2, 0.5},    {0.75, 2, 0.875},
                          {1, 2, 1}, {0.25, 3, 0.0625}, {0.75, 3, 0.9375}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(easeInOutValue(c.f, c.rate), c.expected) << "f=" << c.f << " rate=" << c.rate;
    }
}

TEST_F(SceneFixture, EasedActionMovesByTheEasedProgress) {
    auto node = addNode();
    node->runAction(act::easeInOut(act::moveTo(4, {100, 0}), 2));
    frames(60, 1.0 / 60); // a quarter of the time
    // One of four seconds is f = 0.25, which eases to 0.125 of the 100 units.
    EXPECT_NEAR(node->getPosition().x, 12.5, 1e-3);
    frames(120, 1.0 / 60); // three quarters
    EXPECT_NEAR(node->getPosition().x, 87.5, 1e-3);
    frames(60, 1.0 / 60);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100);
}

// Three actions run on one node at the same time. Half-way through their second each value must
// lie midway: scale 1.5 on the way from 1 to 2, and 2 on the way from 1 to 3.
TEST_F(SceneFixture, IntervalActionsReachTheirTargets) {
    auto node = addNode();
    node->setRotation(350);
    node->setOpacity(0);
    node->runAction(act::rotateTo(1, 10));
    node->runAction(act::scaleTo(1, 2, 3));
    node->runAction(act::fadeTo(1, 128));
    frames(30, 1.0 / 60);
    // Rotation interpolates plainly, through 180, not the short way round through 0.
    EXPECT_NEAR(node->getRotation(), 180, 1e-3);
    EXPECT_NEAR(node->getScaleX(), 1.5, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 2, 1e-5);
    frames(30, 1.0 / 60);
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneFixture, RemoveSelfStopsTheRestOfTheSequence) {
    auto node = addNode();
    std::weak_ptr<Node> watch = node;
    bool ranAfterRemoval = false;
    node->runAction(
        act::sequence({act::delay(0.1f), act::removeSelf(), act::call([&] { ranAfterRemoval = true; })}));
    // Gives up the test's own reference, so that watch shows whether the removal really freed the
    // node, even though its sequence was running at the time.
    node.reset();
    frames(10, 0.05);
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(ranAfterRemoval);
    EXPECT_TRUE(scene->getChildren().empty());
}

// The first call stops its own sequence and the endless repeat before either can raise later. The
// move started from inside the call must survive this and finish its 0.1 s within the five frames.
TEST_F(SceneFixture, ActionMayStopItsNodesActionsAndStartNewOnes) {
    auto node = addNode();
    int later = 0;
    node->runAction(act::sequence({act::call([&] {
                                       node->stopAllActions();
                                       node->runAction(act::moveTo(0.1f, {7, 7}));
                                   }),
                                   act::call([&] { ++later; })}));
    node->runAction(act::repeatForever(act::call([&] { ++later; })));
    frames(5, 0.05);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
}

// An instant action uses up no time, so repeating it until the frame's time is spent would never
// end; one round per frame is the rule.
TEST_F(SceneFixture, RepeatForeverOfAnInstantActionRunsOncePerFrame) {
    auto node = addNode();
    int calls = 0;
    node->runAction(act::repeatForever(act::call([&] { ++calls; })));
    frames(7, 0.1);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SceneFixture, RepeatForeverCarriesTimeAcrossRounds) {
    auto node = addNode();
    int rounds = 0;
    node->runAction(act::repeatForever(act::sequence({act::delay(0.3f), act::call([&] { ++rounds; })})));
    frames(100, 1.0 / 60); // 1.6667 s
    // Five rounds of 0.3 s end at 1.5 s; the sixth would need 1.8 s.
    EXPECT_EQ(rounds, 5);
}

TEST_F(SceneFixture, ActionsByTag) {
    auto node = addNode();
    auto fade = act::fadeOut(1);
    fade->setTag(7);
    node->runAction(fade);
    node->runAction(act::delay(1));
    EXPECT_EQ(node->getActionByTag(7), fade.get());
    // The fade is stopped before any frame has run, so the opacity must stay at 255 while the
    // untagged delay goes on.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(10, 0.05);
    EXPECT_EQ(node->getOpacity(), 255);
}
