/*
 * Sorts a take-off offset into a worded, coloured row and shows one such line near the top of the
 * message layer. On each side the outermost limit is tested first, so an offset takes the first
 * row it fits and whatever is left counts as perfect.
 */
#include "hud/TimingComment.h"

#include "engine/Actions.h"
#include "hud/HudStyle.h"

namespace act = kite::act;

TimingComment::Line TimingComment::forOffset(float x) {
    // 0.15f widens to slightly more than 0.15 and so falls in the red row; 0.04f widens to
    // slightly less than 0.04 and stays perfect.
    const double e = x;
    if (e < -0.15) {
        return {"YOU JUMPED WAY TOO LATE.", HudStyle::kRed};
    }
    if (e < -0.09) {
        return {"YOU JUMPED TOO LATE.", HudStyle::kDarkGrey};
    }
    if (e < -0.04) {
        return {"YOU JUMPED A LITTLE TOO LATE.", HudStyle::kDarkGrey};
    }
    if (e > 0.15) {
        return {"YOU JUMPED WAY TOO EARLY.", HudStyle::kRed};
    }
    if (e > 0.09) {
        return {"YOU JUMPED TOO EARLY.", HudStyle::kDarkGrey};
    }
    if (e > 0.04) {
        return {"YOU JUMPED A LITTLE TOO EARLY.", HudStyle::kDarkGrey};
    }
    return {"PERFECT TIMING!", HudStyle::kGreen};
}

void TimingComment::show(kite::Node* messageLayer, const Line& line) {
    messageLayer->removeChildByTag(kTag);
    const kite::Size s = HudStyle::screen();
    auto label = HudStyle::makeLabel(line.text, HudStyle::kBold, 12, line.color, kite::TextAlign::Center,
                                     kite::Vec2(0.5f, 0.5f), kite::Vec2(0.5f * s.width, 0.935f * s.height));
    label->setOpacity(0);
    messageLayer->addChild(label, 0, kTag);
    label->runAction(
        act::sequence({act::fadeIn(0.2f), act::delay(1), act::fadeOut(0.2f), act::removeSelf()}));
}
