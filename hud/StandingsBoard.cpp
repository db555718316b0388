/*
 * Lays out the round details before a jump and the marks and scores after it, as labels that fade
 * in one after another. Both entry points only add to the layer they are given, so the caller has
 * to clear the old texts. Positions are fractions of the screen size, read at the time of the
 * call.
 */
#include "hud/StandingsBoard.h"

#include "engine/Actions.h"
#include "hud/HudStyle.h"

#include <cmath>

namespace act = kite::act;
using kite::Vec2;

namespace {

// Passes of the "TAP TO CONTINUE" blink; it then stays invisible.
constexpr unsigned kBlinkPasses = 999;

// Starts the label invisible and fades it in after `delay` seconds. The layer keeps the label
// alive; the returned pointer does not.
kite::Label* addText(kite::Node* layer, const std::string& text, const char* font, float size,
                     kite::Color3 color, Vec2 at, float delay) {
    auto label = HudStyle::makeLabel(text, font, size, color, kite::TextAlign::Left, Vec2(0, 0), at);
    label->setOpacity(0);
    layer->addChild(label);
    label->runAction(act::sequence({act::delay(delay), act::fadeIn(0.2f)}));
    return label.get();
}

} // namespace

void StandingsBoard::showRoundInfo(kite::Node* messageLayer, const std::vector<std::string>& lines) {
    const kite::Size s = HudStyle::screen();
    const float heights[] = {0.25f, 0.21f, 0.17f};
    const float delays[] = {1.0f, 1.3f, 1.6f};
    // Lines past the third are ignored, as there are only three heights and delays. An empty line
    // is skipped without moving the others up.
    for (size_t i = 0; i < lines.size() && i < 3; ++i) {
        if (lines[i].empty()) {
            continue;
        }
        auto label = HudStyle::makeLabel(lines[i], i == 0 ? HudStyle::kBold : HudStyle::kRegular, 12,
                                         HudStyle::kDarkGrey, kite::TextAlign::Left, Vec2(0, 0),
                                         Vec2(0.01f * s.width, heights[i] * s.height));
        label->setOpacity(0);
        messageLayer->addChild(label);
        label->runAction(act::sequence({act::delay(delays[i]), act::fadeIn(0.3f)}));
    }
}

void StandingsBoard::showResult(kite::Node* messageLayer, const Result& result) {
    const kite::Size s = HudStyle::screen();
    const float y = (result.classic ? 0.14f : 0.10f) * s.height;
    addText(messageLayer, "STYLE:", HudStyle::kRegular, 12, HudStyle::kDarkGrey, Vec2(0.01f * s.width, y),
            0.3f);
    for (int i = 0; i < 5; ++i) {
        // The sign only selects the colour: -17.5 is printed as a red 17.5, while 0 and above are
        // green.
        const float mark = result.marks[i];
        addText(messageLayer, HudStyle::format("%2.1f", std::fabs(mark)), HudStyle::kRegular, 12,
                mark < 0 ? HudStyle::kRed : HudStyle::kGreen, Vec2((0.12f + 0.07f * i) * s.width, y),
                0.2f + 0.1f * (i + 2));
    }
    const Vec2 bottom(0.01f * s.width, 0.01f * s.height);
    if (result.classic) {
        addText(messageLayer, HudStyle::format("ROUND: %2.1f ", result.score), HudStyle::kBold, 12,
                HudStyle::kDarkGrey, Vec2(0.01f * s.width, 0.07f * s.height), 0.9f);
        addText(messageLayer, HudStyle::format("TOTAL: %2.1f", result.total), HudStyle::kBold, 18,
                HudStyle::kGreen, bottom, 1.0f);
    } else {
        addText(messageLayer, HudStyle::format("SCORE: %2.1f", result.score), HudStyle::kBold, 18,
                HudStyle::kGreen, bottom, 0.9f);
    }

    auto prompt =
        HudStyle::makeLabel("TAP TO CONTINUE", HudStyle::kRegular, 12, HudStyle::kDarkGrey,
                            kite::TextAlign::Left, Vec2(0.5f, 0), Vec2(0.5f * s.width, 0.01f * s.height));
    prompt->setOpacity(0);
    messageLayer->addChild(prompt);
    auto blink =
        act::sequence({act::delay(2), act::fadeIn(0.3f), act::delay(3), act::fadeOut(0.3f), act::delay(1)});
    // The longer classic wait makes room for the extra TOTAL line. A pass lasts 6.6 s and begins
    // with 2 s of pause, so the prompt starts to appear after 3.1 s in classic and 3.0 s
    // otherwise.
    prompt->runAction(
        act::sequence({act::delay(result.classic ? 1.1f : 1.0f), act::repeat(blink, kBlinkPasses)}));
}
