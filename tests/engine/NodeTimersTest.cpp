/*
 * Checks timers on nodes by stepping the scene a fixed number of frames and counting calls.
 * Interval timers add up frame time and fire once per whole interval, while every-frame timers
 * fire on each step. Timers are known by a key on their node, so scheduling a key again replaces
 * what it had. Several tests change timers, or remove the node, from inside a callback, and the
 * counts show what still runs in that frame and what waits for the next.
 */
#include "SceneFixture.h"
#include "engine/Actions.h"

#include <vector>

using namespace kite;

namespace {

// One run: frames steps of dt seconds with a timer of the given interval, and the calls expected
// in all.
struct IntervalCase {
    float interval;
    double dt;
    int frames;
    int calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// IntervalCase.
void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << "every " << c.interval << " s, " << c.frames << " frames of " << c.dt << " s";
}

class IntervalTimer : public SceneFixture, public ::testing::WithParamInterface<IntervalCase> {};

} // namespace

TEST_P(IntervalTimer, FiresOncePerWholeIntervalOfSummedTime) {
    const IntervalCase& c = GetParam();
    auto node = addNode();
    int calls = 0;
    std::vector<float> args;
    node->schedule(
        [&](float arg) {
            ++calls;
            args.push_back(arg);
        },
        "timer", c.interval);
    frames(c.frames, c.dt);
    EXPECT_EQ(calls, c.calls);
    for (float a : args) {
        // The callback gets the interval, not the length of the frame that set it off.
        EXPECT_FLOAT_EQ(a, c.interval);
    }
}

// Time left over after a call is carried on. At 0.25 s with frames of 0.1 s, ten frames make 1 s
// and four calls; starting from zero after each call would fire at 0.3, 0.6 and 0.9 s, only three.
// The 90-frame case ends on exactly five intervals of 0.3 s, so rounding must not lose the last
// call.
INSTANTIATE_TEST_SUITE_P(Timers, IntervalTimer,
                         ::testing::Values(IntervalCase{1, 1.0 / 60, 600, 10},
                                           IntervalCase{0.3f, 1.0 / 60, 100, 5},
                                           IntervalCase{0.3f, 1.0 / 60, 90, 5}, IntervalCase{1, 0.7, 10, 7},
                                           IntervalCase{0.25f, 0.1, 10, 4},
                                           IntervalCase{20, 1.0 / 60, 3600, 3},
                                           // Frames longer than the interval fire several times.
                                           IntervalCase{0.05f, 0.12, 10, 24}));

TEST_F(SceneFixture, RepeatAndDelayBoundTheCalls) {
    auto node = addNode();
    std::vector<uint64_t> at;
    // Three calls in all; the first after the delay and one interval.
    node->schedule([&](float) { at.push_back(Director::instance().getFrameCount()); }, "t", 0.5f, 2, 1);
    frames(50, 0.1);
    // The delay of 1 s and the interval of 0.5 s make 15 frames, then 5 for each of the two
    // repeats. The remaining 25 frames show that no call follows.
    EXPECT_EQ(at, (std::vector<uint64_t>{15, 20, 25}));
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SceneFixture, ScheduleOnceAndEveryFrame) {
    auto node = addNode();
    int once = 0;
    std::vector<float> frameTimes;
    node->scheduleOnce([&](float) { ++once; }, "once", 0.35f);
    node->scheduleEveryFrame([&](float dt) { frameTimes.push_back(dt); }, "frame");
    // After 0.3 s the 0.35 s timer is not yet due; it fires in the fourth frame and not again in
    // the rest.
    frames(3, 0.1);
    EXPECT_EQ(once, 0);
    frames(10, 0.1);
    EXPECT_EQ(once, 1);
    ASSERT_EQ(frameTimes.size(), 13u);
    EXPECT_FLOAT_EQ(frameTimes.back(), 0.1f);
}

TEST_F(SceneFixture, ReschedulingAKeyReplacesItsTimer) {
    auto node = addNode();
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, "k", 0.1f);
    node->schedule([&](float) { ++second; }, "k", 0.5f);
    frames(10, 0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(SceneFixture, TimerCallbacksMayChangeTimers) {
    auto node = addNode();
    int selfStopping = 0, replaced = 0, replacement = 0, added = 0;
    node->schedule(
        [&](float) {
            ++selfStopping;
            node->unschedule("self");
        },
        "self", 0.1f);
    node->schedule(
        [&](float) {
            ++replaced;
            // The callback replaces its own timer and then goes on using its captures, so the
            // running function must stay alive until it returns.
            node->schedule([&](float) { ++replacement; }, "swap", 0.1f);
            node->scheduleEveryFrame([&](float) { ++added; }, "added");
        },
        "swap", 0.1f);
    frames(5, 0.1);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(replaced, 1);
    // Timers made by a callback start with the next frame.
    EXPECT_EQ(replacement, 4);
    EXPECT_EQ(added, 4);
}

TEST_F(SceneFixture, ATimerMayRemoveItsOwnNode) {
    auto node = addNode();
    auto other = addNode();
    int afterRemoval = 0, otherCalls = 0;
    Node* raw = node.get();
    // A raw pointer, because a shared one held by the timer would make the node own itself and it
    // would not expire.
    node->scheduleEveryFrame([raw](float) { raw->removeFromParent(); }, "a");
    node->scheduleEveryFrame([&](float) { ++afterRemoval; }, "b");
    other->scheduleEveryFrame([&](float) { ++otherCalls; }, "c");
    std::weak_ptr<Node> watch = node;
    node.reset();
    frames(3, 0.1);
    EXPECT_TRUE(watch.expired());
    // Timer "b" sits on the removed node and is skipped even in the frame of the removal, while
    // the timer on the other node misses nothing.
    EXPECT_EQ(afterRemoval, 0);
    EXPECT_EQ(otherCalls, 3);
}

TEST_F(SceneFixture, PauseStopsTheNodeButNotItsChildren) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    int parentTicks = 0, childTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "t", 0.1f);
    child->schedule([&](float) { ++childTicks; }, "t", 0.1f);
    parent->runAction(act::moveBy(1, {100, 0}));
    frames(5, 0.1);
    parent->pause();
    EXPECT_TRUE(parent->isPaused());
    frames(5, 0.1);
    EXPECT_EQ(parentTicks, 5);
    EXPECT_EQ(childTicks, 10);
    // Half of the one-second move is done when the pause begins, and the paused frames do not
    // count, so it stands at 50 and reaches 100 after five more.
    EXPECT_NEAR(parent->getPosition().x, 50, 1e-3);
    parent->resume();
    frames(5, 0.1);
    EXPECT_EQ(parentTicks, 10);
    EXPECT_FLOAT_EQ(parent->getPosition().x, 100);
}
