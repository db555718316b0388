/*
 * Drives the director one frame at a time and checks what happens within a frame, in which order,
 * and how changes made during a frame take effect. The fixture supplies a scene of 480 x 320
 * design points and steps the frames with a chosen time, so no real time has to pass. Tasks,
 * actions, timers and frame-end hooks record into local variables, which are compared after the
 * frames. The layout tests swap in headless views and read back the visible area.
 */
#include "SceneFixture.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"

#include <string>
#include <thread>
#include <vector>

using namespace kite;

TEST_F(SceneFixture, WithoutAViewTheVisibleAreaIsTheDesignResolution) {
    Director& d = Director::instance();
    EXPECT_EQ(d.getVisibleSize(), (Size{480, 320}));
    EXPECT_EQ(scene->getContentSize(), (Size{480, 320}));
    EXPECT_FLOAT_EQ(d.getPointScale(), 1);
    frames(3, 1.0 / 60);
    EXPECT_EQ(d.getFrameCount(), 3u);
}

// The four callbacks are registered in another order than the one expected, so the result cannot
// come from the order of registration.
TEST_F(SceneFixture, FrameRunsTasksThenActionsThenTimersThenHooks) {
    std::vector<std::string> order;
    auto node = addNode();
    node->scheduleEveryFrame([&](float) { order.push_back("timer"); }, "t");
    node->runAction(act::call([&] { order.push_back("action"); }));
    Director::instance().addFrameEndHook([&] { order.push_back("hook"); });
    // Joining the thread guarantees that the task is queued before the frame starts. The check for
    // an empty list then shows that queuing alone does not run it.
    std::thread([&] { Director::instance().runOnMainThread([&] { order.push_back("task"); }); }).join();
    EXPECT_TRUE(order.empty());
    frames(1, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "action", "timer", "hook"}));
}

// The first frame logs "adder 0" and adds 40 hooks that stay silent until the second frame. There
// the adder logs 40, and of the new hooks only the one with i equal to 0 writes, so "added"
// appears once. The 40 hooks added in that second frame wait in turn.
TEST_F(SceneFixture, HooksAddedByAHookRunFromTheNextFrame) {
    std::vector<std::string> order;
    int added = 0;
    // Enough hooks added from inside one to make the list grow while that hook runs.
    Director::instance().addFrameEndHook([&] {
        order.push_back("adder " + std::to_string(added));
        for (int i = 0; i < 40; ++i, ++added) {
            Director::instance().addFrameEndHook([&order, i] {
                if (i == 0) {
                    order.push_back("added");
                }
            });
        }
    });
    frames(1, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"adder 0"}));
    frames(1, 0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"adder 0", "adder 40", "added"}));
}

// Actions run before timers, so the victim is removed before its timer is due and never ticks. The
// late node joins in the same frame, but its timer starts only with the next one.
TEST_F(SceneFixture, NodesAddedOrRemovedDuringAFrameWaitOrStop) {
    auto first = addNode();
    int lateTicks = 0, victimTicks = 0;
    auto victim = addNode();
    victim->scheduleEveryFrame([&](float) { ++victimTicks; }, "v");
    first->runAction(act::call([&] {
        victim->removeFromParent();
        auto late = Node::create();
        late->scheduleEveryFrame([&](float) { ++lateTicks; }, "l");
        scene->addChild(late);
    }));
    frames(1, 0.1);
    EXPECT_EQ(victimTicks, 0);
    EXPECT_EQ(lateTicks, 0);
    frames(1, 0.1);
    EXPECT_EQ(lateTicks, 1);
}

// The test gives up its own pointers to the scene and node, so nothing here keeps them alive while
// the timer of that node replaces the scene. The new scene is already the running one after the
// first frame but ticks only in the second, hence one tick. The weak pointer shows that the old
// scene is really freed.
TEST_F(SceneFixture, ReplacingTheSceneFromItsOwnTimerIsSafe) {
    auto node = addNode();
    std::weak_ptr<Scene> old = scene;
    auto next = Scene::create();
    int nextTicks = 0;
    next->scheduleEveryFrame([&](float) { ++nextTicks; }, "n");
    node->scheduleEveryFrame([&](float) { Director::instance().replaceScene(next); }, "swap");
    scene.reset();
    node.reset();
    frames(1, 0.1);
    EXPECT_EQ(Director::instance().getRunningScene(), next.get());
    frames(1, 0.1);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(nextTicks, 1);
}

// The task runs once although two frames pass, as it leaves the queue when run. After the restart
// there are exactly two ticks for two frames: the stopped frames are not made up for.
TEST_F(SceneFixture, StoppedAnimationRunsTasksButNoUpdates) {
    auto node = addNode();
    int ticks = 0, tasks = 0;
    node->scheduleEveryFrame([&](float) { ++ticks; }, "t");
    Director::instance().stopAnimation();
    Director::instance().runOnMainThread([&] { ++tasks; });
    frames(2, 0.1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(tasks, 1);
    Director::instance().startAnimation();
    frames(2, 0.1);
    EXPECT_EQ(ticks, 2);
}

// 90 frames of 1/60 second add 1.5 seconds to 1000; now() gives the whole seconds, 1001. The clock
// is shared by the process, so it is set back to real time at the end.
TEST_F(SceneFixture, AVirtualClockAdvancesWithTheFrames) {
    Clock::setVirtual(1000);
    frames(90, 1.0 / 60);
    EXPECT_NEAR(Clock::nowPrecise(), 1001.5, 1e-9);
    EXPECT_EQ(Clock::now(), 1001);
    Clock::setReal();
}

// For views at least as wide as 3:2 the scale is height / 320: 1000 x 500 gives 1.5625, and 1000 /
// 1.5625 = 640 points of width. Narrower views use width / 480: 600 x 800 gives 1.25, and 800 /
// 1.25 = 640 points of height.
TEST_F(SceneFixture, TheVisibleAreaHoldsTheHeightOrInNarrowViewsTheWidth) {
    struct Case {
        int width, height;
        Size visible;
        float pointScale;
    };
    const Case cases[] = {
        {1152, 768, {480, 320}, 2.4f},
        {1000, 500, {640, 320}, 1.5625f},
        {1280, 720, {568.888916f, 320}, 2.25f},
        // Narrower than 3:2: the whole design width stays in view.
        {320, 320, {480, 480}, 0.6666667f},
        {600, 800, {480, 640}, 1.25f},
    };
    for (const Case& c : cases) {
        auto view = View::createHeadless(c.width, c.height);
        ASSERT_NE(view, nullptr);
        Director::instance().setView(std::move(view));
        EXPECT_EQ(Director::instance().getVisibleSize(), c.visible) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(Director::instance().getPointScale(), c.pointScale) << c.width << "x" << c.height;
    }
}

// The first frame, still without a view, posts nothing. The 1000 x 500 view changes the area to
// 640 x 320 and posts once over two frames; 2000 x 1000 only doubles the scale. When the handler
// runs, the director already returns the new size.
TEST_F(SceneFixture, AFrameWhoseVisibleAreaChangedPostsTheResizeOnce) {
    std::vector<Size> seen;
    ListenerId id = EventDispatcher::instance().addListener(Director::kResizedEvent, [&](CustomEvent&) {
        seen.push_back(Director::instance().getVisibleSize());
    });
    frames(1, 0.1);
    Director::instance().setView(View::createHeadless(1000, 500));
    frames(2, 0.1);
    // The same visible area on a bigger view is no change of layout.
    Director::instance().setView(View::createHeadless(2000, 1000));
    frames(1, 0.1);
    Director::instance().setView(View::createHeadless(600, 800));
    frames(1, 0.1);
    // The handler refers to a local list and the dispatcher is shared, so it must be removed
    // before the test returns.
    EventDispatcher::instance().removeListener(id);
    EXPECT_EQ(seen, (std::vector<Size>{{640, 320}, {480, 640}}));
}
