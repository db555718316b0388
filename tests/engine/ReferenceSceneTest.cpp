// The reference scene rendered headless and compared with a committed golden picture.
//
// Tolerance: a pixel matches when each channel is within 8 of the golden one; at most 0.5 % of the
// pixels may miss. Set VORLO_UPDATE_GOLDEN=1 to write a new golden instead (and look at it).
#include "RenderFixture.h"
#include "engine/ColorLayer.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

#include "support/GoldenImage.h"

#include <filesystem>

using namespace kite;

namespace {
constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.005;

std::shared_ptr<Sprite> sprite(const std::string& frame, Vec2 at) {
    auto s = Sprite::createWithFrameName(frame);
    s->setPosition(at);
    return s;
}

void buildReferenceScene(Scene& scene) {
    scene.addChild(ColorLayer::create({240, 240, 240, 255}), -10);

    // Transforms: plain, rotated 30 degrees clockwise and enlarged, mirrored each way, squashed.
    scene.addChild(sprite("arrow.png", {50, 280}));
    auto turned = sprite("arrow.png", {140, 280});
    turned->setRotation(30);
    turned->setScale(1.3f);
    scene.addChild(turned);
    auto mirrored = sprite("arrow.png", {230, 280});
    mirrored->setFlippedX(true);
    scene.addChild(mirrored);
    auto upsideDown = sprite("arrow.png", {310, 280});
    upsideDown->setFlippedY(true);
    scene.addChild(upsideDown);
    auto squashed = sprite("checker.png", {400, 280});
    squashed->setScale(1.4f, 0.6f);
    squashed->setRotation(-15);
    scene.addChild(squashed);

    // Tint and opacity, over a dark stripe so that blending shows.
    auto stripe = ColorLayer::create({60, 60, 60, 255}, {480, 50});
    stripe->setPosition(0, 185);
    scene.addChild(stripe, -5);
    auto tinted = sprite("checker.png", {50, 210});
    tinted->setColor({255, 140, 140});
    scene.addChild(tinted);
    auto faint = sprite("checker.png", {120, 210});
    faint->setOpacity(110);
    scene.addChild(faint);
    auto glow = sprite("soft.png", {190, 210});
    glow->setColor({152, 197, 60});
    scene.addChild(glow);

    // A parent that cascades its opacity and tint into a child.
    auto group = Node::create();
    group->setPosition(260, 210);
    group->setCascadeOpacity(true);
    group->setCascadeColor(true);
    group->setOpacity(160);
    group->setColor({140, 170, 255});
    group->addChild(sprite("arrow.png", {0, 0}));
    scene.addChild(group);

    // A concave outline (clockwise), a bordered concave polygon (counter-clockwise) and dots.
    auto shapes = DrawNode::create();
    shapes->drawPolygon({{330, 160}, {350, 230}, {370, 180}, {390, 230}, {410, 160}, {370, 195}},
                        {225, 57, 82, 255});
    shapes->drawPolygon({{420, 160}, {470, 160}, {470, 175}, {440, 175}, {440, 215}, {420, 215}},
                        {84, 119, 191, 200}, 2, {34, 34, 34, 255});
    shapes->drawDot({455, 200}, 10, {172, 224, 249, 255});
    shapes->drawSolidRect({300, 165}, {320, 175}, {128, 128, 128, 255});
    scene.addChild(shapes);

    // Texts in both fonts with the money sign; lines broken by '\n' and by the wrap width.
    auto bold = Label::create("DISTANCE 123.5 M  500 \xC2\xA9", "Dosis-Bold.otf", 18);
    bold->setColor({34, 34, 34});
    bold->setAnchorPoint({0, 0.5f});
    bold->setPosition(10, 140);
    scene.addChild(bold);
    auto regular = Label::create("SHARE AND\nGAIN 50 \xC2\xA9", "Dosis-Regular.otf", 12, 0, TextAlign::Right);
    regular->setColor({60, 60, 60});
    regular->setAnchorPoint({1, 0.5f});
    regular->setPosition(470, 130);
    scene.addChild(regular);
    auto wrapped = Label::create("PLEASE WAIT ... the hill is being prepared for the next jumper",
                                 "Dosis-Regular.otf", 12, 160, TextAlign::Center);
    wrapped->setColor({84, 119, 191});
    wrapped->setPosition(240, 105);
    scene.addChild(wrapped);

    // An energy bar at 37 % over its grey track, and a stretched panel.
    auto track = sprite("bar.png", {110, 40});
    track->setColor({128, 128, 128});
    scene.addChild(track);
    auto fill = Sprite::createWithFrameName("bar.png");
    fill->setColor({152, 197, 60});
    auto bar = ProgressBar::create(fill);
    bar->setPercentage(37);
    bar->setPosition(110, 40);
    scene.addChild(bar, 1);
    auto panel = NineSlice::create("panel.png", {150, 50});
    panel->setInsets(5, 5, 5, 5);
    panel->setPosition(360, 45);
    scene.addChild(panel);
}

} // namespace

class ReferenceSceneTest : public RenderFixture {};

TEST_F(ReferenceSceneTest, MatchesTheGoldenPicture) {
    buildReferenceScene(*scene);
    std::filesystem::path out = std::filesystem::path(VORLO_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(out);
    std::string shot = (out / "reference_scene.png").string();
    ASSERT_TRUE(Director::instance().saveScreenshot(shot));

    expectMatchesGolden(shot, "reference_scene", kChannelTolerance, kMaxMissFraction);
}
