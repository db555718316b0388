// The pause's lists of keys and gamepad buttons, at the window shapes of the golden pictures: no
// text runs into another, and every text stays inside the window.
#include "MenuFixture.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "menus/PauseOverlay.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// A window size in pixels, and the name that ends up in the test's name.
struct Shape {
    const char* name;
    int width;
    int height;
};
// "design" and "default" share the ratio 3:2 and differ only in scale; "wide" is 16:9 and "narrow"
// is taller than it is wide.
const Shape kShapes[] = {
    {"wide", 640, 360}, {"design", 600, 400}, {"narrow", 450, 600}, {"default", 1152, 768}};

struct Box {
    float left, bottom, right, top;
};

// The label's drawn rectangle in design points of the screen.
Box onScreenBox(const kite::Label* label) {
    // Two opposite corners are carried through the node's transforms and then sorted, so left
    // stays below right and bottom below top even if a transform mirrors the label.
    const kite::Size size = label->getContentSize();
    const kite::Vec2 a = label->toWorldSpace({0, 0});
    const kite::Vec2 b = label->toWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.left << ", " << box.bottom << " to " << box.right << ", " << box.top << "]";
}

// The comparisons are strict, so boxes that only touch do not overlap: one ending at x = 10 and
// one starting there give 10 < 10, which is false.
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

} // namespace

class PauseOverlayTest : public MenuFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void TearDown() override {
        // The gamepad count is static and would otherwise stay at 1 for later tests.
        kite::Application::setGamepadCount(0);
        MenuFixture::TearDown();
    }
};

TEST_P(PauseOverlayTest, NoTwoTextsOfTheListsOverlapAndAllStayInTheWindow) {
    // Replaces the view from SetUp; one frame runs with the new shape before any page is built.
    kite::Director::instance().setView(kite::View::createHeadless(GetParam().width, GetParam().height));
    run(1.0 / 60);
    // Set before the pause opens, so that the overlay is built with a gamepad present.
    kite::Application::setGamepadCount(1);
    show(pageClassic);
    nav->callbackStartGame(nullptr);
    tap(15, 300);
    ASSERT_FALSE(shown());
    key(kite::Key::Back);
    ASSERT_NE(nav->get_pauseOverlay(), nullptr);
    run(0.2);

    const kite::Size screen = kite::Director::instance().getVisibleSize();
    const std::vector<kite::Label*> texts = labels(nav->get_pauseOverlay());
    // Makes sure that the lists are there, as the loops below would pass on an empty set of
    // labels.
    ASSERT_NE(findLabel("START, TAKE OFF, HOLD", nav->get_pauseOverlay()), nullptr);
    ASSERT_NE(findLabel("MOVE UP/DOWN OR ARROW KEYS", nav->get_pauseOverlay()), nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box a = onScreenBox(texts[i]);
        EXPECT_GE(a.left, 0) << texts[i]->getString();
        EXPECT_LE(a.right, screen.width) << texts[i]->getString();
        EXPECT_GE(a.bottom, 0) << texts[i]->getString();
        EXPECT_LE(a.top, screen.height) << texts[i]->getString();
        // Starting after i compares each pair once and no label with itself.
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box b = onScreenBox(texts[j]);
            EXPECT_FALSE(overlap(a, b)) << "\"" << texts[i]->getString() << "\" " << a << " and \""
                                        << texts[j]->getString() << "\" " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PauseOverlayTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });
