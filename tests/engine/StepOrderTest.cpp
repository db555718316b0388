// Stepping visits only the nodes with actions or timers, kept in order from frame to frame; these
// cases hold it to stepping a copy of the whole tree taken when the frame begins.
#include "SceneFixture.h"
#include "engine/Actions.h"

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
