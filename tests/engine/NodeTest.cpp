/*
 * Checks the scene tree: sibling order, moving and removing nodes, entering and leaving the
 * running scene, transforms and the drawing walk. Plain TEST cases work on detached nodes, while
 * those on SceneFixture need a running scene and stepped frames. Drawing is observed through probe
 * nodes that append to one shared log during visit, so the log gives both the order and the final
 * opacity and colour. Enter and exit are observed through a node that counts its calls.
 */
#include "SceneFixture.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "render/RenderContext.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace kite;

namespace {

// Turns the child list into tags, in the order the parent keeps it, so that a failed comparison
// prints something readable.
std::vector<std::string> tagsOf(const Node& parent) {
    std::vector<std::string> out;
    for (auto& c : parent.getChildren()) {
        out.push_back(std::to_string(c->getTag()));
    }
    return out;
}

struct Drawn {
    std::string name;
    float opacity;
    Color3 color;
};

// Records what visit asks it to draw.
class Probe : public Node {
public:
    Probe(std::string name, std::vector<Drawn>& log) : _name(std::move(name)), _log(log) {}
    // Opacity and colour arrive with the parents' share already applied by visit, so the log holds
    // what would reach the screen and not the node's own settings.
    void draw(Canvas&, const Affine&, float opacity, Color3 color) override {
        _log.push_back({_name, opacity, color});
    }

private:
    std::string _name;
    // A reference shared by all probes of a test; the tests declare the log before the probes so
    // that it outlives them.
    std::vector<Drawn>& _log;
};

// A real software renderer on a small memory surface.
class SoftwareContext {
public:
    SoftwareContext()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32)),
          _ctx(SDL_CreateSoftwareRenderer(_surface)) {}
    ~SoftwareContext() { SDL_FreeSurface(_surface); }
    RenderContext& get() { return _ctx; }

private:
    // Declared before _ctx because members are initialised in declaration order and the renderer
    // is created on this surface.
    SDL_Surface* _surface;
    RenderContext _ctx;
};

class NodeCounter : public Node {
public:
    void onEnter() override {
        // The base version runs as well, so Node's own enter handling is kept and the counter only
        // adds to it.
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;
};

} // namespace

// The second argument of addChild is the draw order and the third the tag. Tags 1 and 3 share
// order 2 and keep their order of arrival, which gives 4, 2, 1, 3.
TEST(Node, ChildrenSortByDrawOrderThenArrival) {
    auto parent = Node::create();
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), -1, 4);
    EXPECT_EQ(tagsOf(*parent), (std::vector<std::string>{"4", "2", "1", "3"}));
    // A new draw order puts the node after the siblings that already have that order.
    parent->getChildByTag(2)->setDrawOrder(2);
    EXPECT_EQ(tagsOf(*parent), (std::vector<std::string>{"4", "1", "3", "2"}));
    parent->getChildByTag(3)->setDrawOrder(-5);
    EXPECT_EQ(tagsOf(*parent), (std::vector<std::string>{"3", "4", "1", "2"}));
}

TEST(Node, AddingAChildWithAParentMovesIt) {
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    child->setTag(9);
    a->addChild(child);
    // A long action that must survive the move: reparenting keeps actions, unlike
    // removeFromParent, which stops them.
    child->runAction(act::delay(5));
    b->addChild(child, 3);
    EXPECT_TRUE(a->getChildren().empty());
    EXPECT_EQ(child->getParent(), b.get());
    EXPECT_EQ(child->getTag(), 9);
    EXPECT_EQ(child->getDrawOrder(), 3);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    // A node cannot be put under its own descendant.
    child->addChild(b);
    // The refused call changes nothing on either side. Accepting it would make a cycle in which
    // parent and child keep each other alive.
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_TRUE(child->getChildren().empty());
}

TEST_F(SceneFixture, EnterAndExitFollowTheRunningScene) {
    auto outer = std::make_shared<NodeCounter>();
    auto inner = std::make_shared<NodeCounter>();
    outer->addChild(inner);
    EXPECT_FALSE(inner->isRunning());
    scene->addChild(outer);
    EXPECT_TRUE(outer->isRunning());
    EXPECT_TRUE(inner->isRunning());
    EXPECT_EQ(inner->enters, 1);
    outer->removeFromParent();
    EXPECT_FALSE(inner->isRunning());
    EXPECT_EQ(inner->exits, 1);

    auto next = Scene::create();
    // The new scene is not running yet, so this does not enter the nodes; replaceScene does, which
    // makes the second enter.
    next->addChild(outer);
    Director::instance().replaceScene(next);
    EXPECT_EQ(inner->enters, 2);
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
}

TEST_F(SceneFixture, RemovingANodeStopsItsAndItsDescendantsActionsAndTimers) {
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick", 0.1f);
    child->runAction(act::moveBy(1, {10, 0}));
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // The node comes back to the running scene for a full second, time enough for ten ticks and
    // the whole move. Zero ticks and an unchanged position show that returning does not revive
    // what the removal stopped.
    scene->addChild(parent);
    frames(10, 0.1);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
}

// All three timers are due in the same frame. The first one to fire removes its own node and its
// siblings, so the other two must not run any more. Only the parent holds the children, so they
// can be destroyed while the timers are being stepped.
TEST_F(SceneFixture, RemovingAllChildrenFromACallbackIsSafe) {
    auto parent = addNode();
    int ran = 0;
    for (int i = 0; i < 3; ++i) {
        auto child = Node::create();
        parent->addChild(child);
        child->schedule(
            [&, p = parent.get()](float) {
                ++ran;
                p->removeAllChildren();
            },
            "clear", 0.1f);
    }
    frames(3, 0.1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(parent->getChildren().empty());
}

TEST(Node, TransformsPlaceTheAnchorAtThePosition) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float sx, sy, rotation;
        // When true, the position places the node's origin instead of its anchor, but scaling
        // still pivots on the anchor. In the last case the anchor lies at (50, 25), and the
        // corner, doubled away from it, lands at (-50, -25).
        bool anchorIsOrigin;
        Vec2 local, world;
    };
    const Case cases[] = {
        {"anchor at position", {200, 100}, {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {200, 100}},
        {"corner of a centred node", {200, 100}, {0.5f, 0.5f}, 1, 1, 0, false, {0, 0}, {150, 75}},
        {"scale about the anchor", {200, 100}, {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {300, 175}},
        {"quarter turn clockwise", {200, 100}, {0.5f, 0.5f}, 1, 1, 90, false, {100, 25}, {200, 50}},
        {"bottom-left anchor turned back", {0, 0}, {0, 0}, 1, 1, -90, false, {10, 0}, {0, 10}},
        {"origin-anchored layer", {30, 40}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {30, 40}},
        {"origin-anchored layer scales about its centre",
         {0, 0},
         {0.5f, 0.5f},
         2,
         2,
         0,
         true,
         {0, 0},
         {-50, -25}},
    };
    for (const Case& c : cases) {
        auto n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setAnchorIsOrigin(c.anchorIsOrigin);
        // For the quarter turn, (100, 25) is 50 points right of the anchor; clockwise with y
        // upwards that becomes 50 points down, so (200, 100) gives (200, 50).
        const Vec2 w = n->toWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-3) << c.name;
        EXPECT_NEAR(w.y, c.world.y, 1e-3) << c.name;
        // The inverse has to lead back from the expected world point to the local one.
        const Vec2 back = n->toNodeSpace(c.world);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    }
}

TEST(Node, NestedTransformsAndBoundingBox) {
    auto parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    auto child = Node::create();
    child->setContentSize({20, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);
    parent->addChild(child);
    // The middle of the right edge turns to 10 points below the child's centre, (10, 0) in the
    // parent, which doubles and shifts to (120, 0).
    const Vec2 w = child->toWorldSpace({20, 5});
    EXPECT_NEAR(w.x, 120, 1e-3);
    EXPECT_NEAR(w.y, 0, 1e-3);
    // The box is in the parent's space, without the parent's own scale: the 20 by 10 child, turned
    // upright around (10, 10), covers 5 to 15 across and 0 to 20 up.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 5, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);
    // A node scaled to nothing hits nothing.
    child->setScale(0);
    // The point is the child's own centre in the world, so even the best possible hit must miss. A
    // scale of zero has no inverse.
    EXPECT_FALSE(Rect(0, 0, 20, 10).contains(child->toNodeSpace({120, 20})));
}

TEST(Node, VisitDrawsBelowChildrenThenItselfThenTheRestSkippingHiddenSubtrees) {
    std::vector<Drawn> log;
    auto root = std::make_shared<Probe>("root", log);
    auto below = std::make_shared<Probe>("below", log);
    auto above = std::make_shared<Probe>("above", log);
    auto hidden = std::make_shared<Probe>("hidden", log);
    auto underHidden = std::make_shared<Probe>("underHidden", log);
    auto aboveChild = std::make_shared<Probe>("aboveChild", log);
    root->addChild(above, 1);
    root->addChild(below, -1);
    root->addChild(hidden, 0);
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    // Draw order counts among siblings only: -3 puts this child before its parent "above", but not
    // before "below" or "root", which belong to an outer level.
    above->addChild(aboveChild, -3);
    SoftwareContext ctx;
    root->visit(ctx.get(), Affine{}, 1, Color3{});
    std::vector<std::string> names;
    for (auto& d : log) {
        names.push_back(d.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"below", "root", "aboveChild", "above"}));
}

TEST(Node, OpacityAndColourCascadeOnlyWhenAsked) {
    std::vector<Drawn> log;
    auto root = std::make_shared<Probe>("root", log);
    auto child = std::make_shared<Probe>("child", log);
    auto grandchild = std::make_shared<Probe>("grandchild", log);
    root->addChild(child);
    child->addChild(grandchild);
    root->setOpacity(128);
    root->setColor({255, 0, 255});
    child->setOpacity(128);
    child->setColor({255, 255, 0});
    SoftwareContext ctx;

    root->visit(ctx.get(), Affine{}, 1, Color3{});
    ASSERT_EQ(log.size(), 3u);
    // Without cascading, the child is drawn with its own opacity and colour, whatever the root
    // has.
    EXPECT_NEAR(log[1].opacity, 128 / 255.f, 1e-4);
    EXPECT_EQ(log[1].color, (Color3{255, 255, 0}));

    log.clear();
    root->setCascadeOpacity(true);
    root->setCascadeColor(true);
    root->visit(ctx.get(), Affine{}, 1, Color3{});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NEAR(log[0].opacity, 128 / 255.f, 1e-4);
    // Opacities multiply, about 0.502 times 0.502 or 0.252. Colours multiply per channel, so (255,
    // 0, 255) with (255, 255, 0) leaves (255, 0, 0).
    EXPECT_NEAR(log[1].opacity, (128 / 255.f) * (128 / 255.f), 1e-4);
    EXPECT_EQ(log[1].color, (Color3{255, 0, 0}));
    // The child does not cascade, so the grandchild keeps its own look.
    EXPECT_NEAR(log[2].opacity, 1, 1e-4);
    EXPECT_EQ(log[2].color, (Color3{255, 255, 255}));
}

TEST_F(SceneFixture, LayersFillTheVisibleAreaAndPivotOnTheirCentre) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{480, 320}));
    EXPECT_TRUE(layer->isAnchorOrigin());
    layer->setScale(2);
    // The centre of the 480 by 320 layer is the one point that doubling the scale leaves in place.
    const Vec2 centre = layer->toWorldSpace({240, 160});
    EXPECT_FLOAT_EQ(centre.x, 240);
    EXPECT_FLOAT_EQ(centre.y, 160);
}
