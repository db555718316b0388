/*
 * Sends coins from one starting point to random targets, each removing itself.
 */
#include "menus/FlyingCoins.h"

#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "engine/Label.h"

void FlyingCoins::showMoneyAdded(kite::Node* layer, int n, kite::Size window, float unit) {
    const float w = window.width;
    const float h = window.height;
    for (int i = 0; i < n; ++i) {
        auto coin = kite::Label::create("©", "Dosis-Bold.otf", 18);
        coin->setColor({225, 57, 82});
        coin->setPosition(w - unit, 0.45f * h);
        coin->setOpacity(0);
        layer->addChild(coin, kOrder);
        const float a = static_cast<float>(randomDraw());
        const float b = static_cast<float>(randomDraw());
        // Draws of 0.5 and 0.5 give the point (0.35 w, 0.75 h).
        const kite::Vec2 to{0.5f * w - 0.3f * w * a, 0.75f * h + 0.3f * h * (2 * b - 1)};
        coin->runAction(kite::act::sequence(
            {kite::act::fadeIn(0.5f), kite::act::fadeOut(1.0f), kite::act::removeSelf()}));
        // Runs beside the fades, which remove the coin after 1.5 s, before this move ends.
        coin->runAction(kite::act::moveTo(2.0f, to));
    }
}
