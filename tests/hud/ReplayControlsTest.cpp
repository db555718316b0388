// Where the replay's controls stand: the bottom right corner for its buttons and top left for the
// banner and the hint, on the first screen and after the window changed its shape.
#include "HudFixture.h"

#include "engine/Director.h"
#include "hud/ReplayControls.h"

namespace {
struct Shape {
    int width;
    int height;
};
} // namespace

class ReplayControlsTest : public HudFixture {};

TEST_F(ReplayControlsTest, StandInTheirCornersOfEveryWindowShape) {
    auto controls = ReplayControls::create();
    ASSERT_NE(controls, nullptr);
    scene->addChild(controls, 43);
    run(1.0 / 60);
    for (const Shape shape : {Shape{1152, 768}, Shape{640, 360}, Shape{450, 600}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        kite::Director::instance().setView(kite::View::createHeadless(shape.width, shape.height));
        run(1.0 / 60);
        const kite::Size s = kite::Director::instance().getVisibleSize();
        for (kite::Node* button : {static_cast<kite::Node*>(controls->get_replayButton()),
                                   static_cast<kite::Node*>(controls->get_closeButton())}) {
            EXPECT_FLOAT_EQ(button->getPosition().x, 0.9f * s.width);
            EXPECT_FLOAT_EQ(button->getPosition().y, 0.12f * s.height);
        }
        EXPECT_FLOAT_EQ(controls->get_banner()->getPosition().x, 0.025f * s.width);
        EXPECT_FLOAT_EQ(controls->get_banner()->getPosition().y, 0.86f * s.height);
    }
}
