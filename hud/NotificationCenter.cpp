/*
 * Puts a red message on a pale band and lets both remove themselves through their own action
 * sequences. The caller picks the parent and the height; the text builders only return strings, so
 * showing them is a separate step. No state is kept between calls.
 */
#include "hud/NotificationCenter.h"

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "hud/HudStyle.h"

namespace act = kite::act;

namespace {
// What the notification names; the amount itself is taken by the score history and the economy.
constexpr int kCheatingPenalty = -5000;
} // namespace

void NotificationCenter::show(kite::Node* parent, const char* text, float heightFactor) {
    if (parent == nullptr || text == nullptr) {
        return;
    }
    const kite::Size s = HudStyle::screen();
    const kite::Vec2 at(0.5f * s.width, heightFactor * s.height);

    auto band = kite::Sprite::createWithFrameName("menu_rectangle_white.png");
    band->setScaleX(20);
    band->setOpacity(0);
    band->setPosition(at);
    parent->addChild(band, kBandOrder);
    // The band is up after 1.3 s and gone after 4.8 s, the text after 1.5 s and 5.0 s. Both start
    // at opacity 0 so that the first second shows nothing.
    band->runAction(act::sequence(
        {act::delay(1), act::fadeTo(0.3f, 200), act::delay(3), act::fadeOut(0.5f), act::removeSelf()}));

    auto label = HudStyle::makeLabel(text, HudStyle::kBold, 12, HudStyle::kRed, kite::TextAlign::Center,
                                     kite::Vec2(0.5f, 0.5f), at);
    label->setOpacity(0);
    parent->addChild(label, kTextOrder);
    label->runAction(act::sequence(
        {act::delay(1), act::fadeIn(0.5f), act::delay(3), act::fadeOut(0.5f), act::removeSelf()}));
}

std::string NotificationCenter::dailyRewardText(float days, float points) {
    const int wholeDays = static_cast<int>(days);
    const int wholePoints = static_cast<int>(points);
    // Truncation comes first: 1.9 days counts as 1 and passes, 0.9 becomes 0 and gives the empty
    // text.
    if (wholeDays < 1 || wholePoints < 1) {
        return {};
    }
    return HudStyle::format(
        "CONGRATULATIONS, DAILY BONUS: +%iXP !!!\nHINT: JUMP EVERY DAY FOR MAXIMUM REWARD.", wholePoints);
}

std::string NotificationCenter::cheatingPenaltyText() {
    return HudStyle::format("CHEATING PENALTY: %i XP.", kCheatingPenalty);
}
