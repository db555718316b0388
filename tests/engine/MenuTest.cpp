/*
 * Checks which node takes a touch when a menu sits on a page inside one claiming layer and above
 * another. Whoever takes a touch appends a name to the fixture's shared log, so the order and
 * number of entries show where the taps went. Tests send touches through the dispatcher singleton,
 * began first, then moves, then ended, and compare the log or the state of the items. SetUp builds
 * the whole stack from nothing, which lets one test rebuild it between cases.
 */
#include "engine/Menu.h"
#include "SceneFixture.h"
#include "engine/Layer.h"
#include "engine/MenuItemSprite.h"
#include "engine/MenuItemToggle.h"

#include <string>
#include <vector>

using namespace kite;

namespace {

EventDispatcher& dispatcher() {
    return EventDispatcher::instance();
}

// A press and release at one point with no move between, the shortest touch that can activate an
// item.
void tap(Vec2 at) {
    dispatcher().touchBegan(at);
    dispatcher().touchEnded(at);
}

std::shared_ptr<Node> image(Size size) {
    auto n = Node::create();
    n->setContentSize(size);
    return n;
}

// A navigation-like layer that swallows every touch it gets, with a page holding a menu, over a
// game layer that also claims every touch.
class MenuFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Cleared here because WhatMakesAnItemUntappable calls SetUp again on the same fixture
        // object.
        log.clear();
        game = Layer::create();
        nav = Layer::create();
        scene->addChild(game, 40);
        scene->addChild(nav, 100);
        auto page = Layer::create();
        nav->addChild(page, 100);
        item = MenuItem::create({50, 20}, [this](MenuItem*) { log.push_back("item"); });
        item->setPosition(100, 100);
        menu = Menu::create({item});
        page->addChild(menu, 1);
        dispatcher().addTouchListener(claimer("game"), game.get());
        dispatcher().addTouchListener(claimer("nav"), nav.get());
    }
    TouchListener claimer(const std::string& name) {
        TouchListener l;
        l.swallow = true;
        // The comma expression logs the name and then yields true, which claims the touch.
        l.onBegan = [this, name](const Touch&) { return log.push_back(name), true; };
        return l;
    }

public:
    // Public because the case lambdas reach these through a MenuFixture reference; a test class
    // derived from the fixture could not use protected members that way.
    std::shared_ptr<Layer> game, nav;
    std::shared_ptr<MenuItem> item;
    std::shared_ptr<Menu> menu;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

// Touches are swallowed, so a tap leaves one entry: a second name in the log would mean that it
// also went through to the layer below.
TEST_F(MenuFixture, TheMenuTakesTapsOnItsItemsAndTheLayerUnderItTheRest) {
    tap({100, 100});
    EXPECT_EQ(log, (Log{"item"}));
    log.clear();
    tap({300, 300});
    EXPECT_EQ(log, (Log{"nav"}));
    // With the navigation layer's listener gone, empty places reach the game; items still do not.
    dispatcher().removeListenersFor(nav.get());
    log.clear();
    tap({300, 300});
    // Off centre but still inside: the 50 by 20 item around (100, 100) spans 75 to 125 across and
    // 90 to 110 up.
    tap({120, 105});
    EXPECT_EQ(log, (Log{"game", "item"}));
}

// Opacity does not count: a fully transparent item still takes the tap. In the cases that expect
// "nav" the tap passes the menu and lands on the layer under it.
TEST_F(MenuFixture, WhatMakesAnItemUntappable) {
    struct Case {
        const char* name;
        std::function<void(MenuFixture&)> change;
        Log expected;
    };
    const Case cases[] = {
        {"nothing", [](MenuFixture&) {}, {"item"}},
        {"transparent item", [](MenuFixture& f) { f.item->setOpacity(0); }, {"item"}},
        {"hidden item", [](MenuFixture& f) { f.item->setVisible(false); }, {"nav"}},
        {"disabled item", [](MenuFixture& f) { f.item->setEnabled(false); }, {"nav"}},
        {"disabled menu", [](MenuFixture& f) { f.menu->setEnabled(false); }, {"nav"}},
        {"hidden menu", [](MenuFixture& f) { f.menu->setVisible(false); }, {"nav"}},
        {"hidden ancestor", [](MenuFixture& f) { f.menu->getParent()->setVisible(false); }, {"nav"}},
        {"paused menu", [](MenuFixture& f) { f.menu->pause(); }, {"nav"}},
        {"menu left the scene", [](MenuFixture& f) { f.menu->removeFromParent(); }, {"nav"}},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture by hand so that a change made by one case does not leak into the
        // next. The pairs stay balanced, because the framework ran SetUp before the body and runs
        // TearDown after it.
        TearDown();
        SetUp();
        c.change(*this);
        tap({100, 100});
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(MenuFixture, HitsFollowTheItemsTransform) {
    item->setScale(2);
    tap({145, 100}); // outside the unscaled 50-point width, inside the scaled one
    item->setScale(1);
    item->setRotation(90);
    tap({100, 120}); // the turned item stands upright
    // Turned by 90 degrees, the item reaches 10 points to each side and 25 up and down, so 20
    // points to the right now misses and the nav layer takes the tap.
    tap({120, 100});
    EXPECT_EQ(log, (Log{"item", "item", "nav"}));
}

TEST_F(MenuFixture, PressedWhileTheFingerIsOnTheItemActivatedOnReleaseOverIt) {
    auto normal = image({40, 40}), pressed = image({40, 40}), disabled = image({40, 40});
    int taps = 0;
    auto button = MenuItemSprite::create(normal, pressed, disabled, [&](MenuItem*) { ++taps; });
    button->setPosition(300, 100);
    menu->addItem(button);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    dispatcher().touchBegan({300, 100});
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    dispatcher().touchMoved({400, 100});
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_TRUE(normal->isVisible());
    // Sliding over another item does not press it.
    dispatcher().touchMoved({100, 100});
    EXPECT_FALSE(item->isSelected());
    // The touch belongs to the button it began on. Released over the other item it activates
    // neither of them, and the nav layer does not get it either.
    dispatcher().touchEnded({100, 100});
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(log.empty());

    dispatcher().touchBegan({300, 100});
    dispatcher().touchMoved({450, 100});
    // Coming back within the same touch presses the button again: (310, 110) lies inside its
    // 40-point square around (300, 100), so the release counts.
    dispatcher().touchMoved({310, 110});
    EXPECT_TRUE(pressed->isVisible());
    dispatcher().touchEnded({310, 110});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(normal->isVisible());

    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    tap({300, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(MenuFixture, AToggleStepsThroughItsStatesOnEveryTap) {
    std::vector<size_t> seen;
    auto on = MenuItemSprite::create(image({30, 30}), image({30, 30}), nullptr);
    auto off = MenuItemSprite::create(image({30, 30}), image({30, 30}), nullptr);
    auto toggle = MenuItemToggle::create({on, off}, [&](MenuItem* sender) {
        // The index has already advanced when the callback runs, so the first tap reports 1 and
        // the three taps give 1, 0, 1.
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
    });
    toggle->setPosition(300, 200);
    menu->addItem(toggle);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    dispatcher().touchBegan({300, 200});
    EXPECT_TRUE(on->isSelected());
    dispatcher().touchEnded({300, 200});
    tap({300, 200});
    tap({300, 200});
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0, 1}));
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
    // There are two states, so 7 is out of range; the index read back must still be a valid one.
    toggle->setSelectedIndex(7);
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

// The callback uses its captured this after removing the page that held the item, so the dispatch
// has to keep what it is running alive until the callback returns.
TEST_F(MenuFixture, ACallbackMayTearDownItsOwnPage) {
    std::weak_ptr<Menu> watch = menu;
    item->setCallback([this](MenuItem*) {
        nav->removeAllChildren();
        log.push_back("rebuilt");
    });
    // Drops the fixture's own references so that the page is what keeps the menu and item alive;
    // otherwise the weak pointer could not expire.
    menu.reset();
    item.reset();
    tap({100, 100});
    EXPECT_EQ(log, (Log{"rebuilt"}));
    EXPECT_TRUE(watch.expired());
    tap({100, 100});
    EXPECT_EQ(log, (Log{"rebuilt", "nav"}));
}

TEST_F(MenuFixture, AMenuBackInTheSceneListensAgain) {
    // Taken before the removal, while the menu still has a parent to ask.
    auto page = menu->getParent()->ptr();
    menu->removeFromParent();
    tap({100, 100});
    page->addChild(menu);
    tap({100, 100});
    EXPECT_EQ(log, (Log{"nav", "item"}));
}
