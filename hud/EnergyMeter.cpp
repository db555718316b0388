/*
 * Draws the energy bar with its caption and message line, and runs the refill in two taps. The
 * first tap shows the price and sets _refillArmed; the second, while that flag is set, asks the
 * game for the refill. The flag is cleared by an action at the end of the message's own animation,
 * so code that stops the label's actions has to deal with the flag as well.
 */
#include "hud/EnergyMeter.h"

#include "core/EconomyRules.h"
#include "engine/Actions.h"
#include "game/GameManager.h"
#include "hud/HudStyle.h"
#include "platform/PlatformTexts.h"

namespace act = kite::act;
using kite::Vec2;

namespace {
constexpr const char* kBarFrame = "energy_bar.png";
// Opacity of the pressed and disabled looks of the tap area: drawn, but not to be seen.
constexpr uint8_t kAlmostInvisible = 1;
constexpr int kBarOrder = 60;
constexpr int kFillOrder = 61;
constexpr int kTapAreaOrder = 201;
} // namespace

EnergyMeter::EnergyMeter(kite::Node* parent) {
    const kite::Size s = HudStyle::screen();
    _energyCaption =
        HudStyle::makeLabel("ENERGY", HudStyle::kBold, 12, HudStyle::kDarkGrey, kite::TextAlign::Left,
                            Vec2(0, 0.5f), Vec2(0.01f * s.width, 0.97f * s.height));
    parent->addChild(_energyCaption);

    // The message line and the bar are placed from the caption's position and size, so the caption
    // has to be made first.
    const Vec2 captionAt = _energyCaption->getPosition();
    const kite::Size captionSize = _energyCaption->getContentSize();
    _energyMessageLabel =
        HudStyle::makeLabel("", HudStyle::kBold, 12, HudStyle::kDarkGrey, kite::TextAlign::Left, Vec2(0, 1),
                            Vec2(0.01f * s.width, captionAt.y - captionSize.height / 2));
    _energyMessageLabel->setOpacity(0);
    parent->addChild(_energyMessageLabel);

    _energyBar = kite::Sprite::createWithFrameName(kBarFrame);
    _energyBar->setColor(HudStyle::kBarGrey);
    _energyBar->setAnchorPoint(Vec2(0, 0.5f));
    // Both are anchored at the left, which leaves a gap of a tenth of the caption's width.
    _energyBar->setPosition(captionAt.x + 1.1f * captionSize.width, 0.97f * s.height);
    _energyBar->setScaleX(0.5f);
    parent->addChild(_energyBar, kBarOrder);

    auto fillSprite = kite::Sprite::createWithFrameName(kBarFrame);
    fillSprite->setColor(HudStyle::kGreen);
    _energyFill = kite::ProgressBar::create(fillSprite);
    _energyFill->setAnchorPoint(Vec2(0, 0));
    _energyFill->setPosition(0, 0);
    // As a child of the bar the fill shares its place and its half-width scale, so it needs no
    // layout of its own.
    _energyBar->addChild(_energyFill, kFillOrder);
}

// The caller has to add the area to a menu. Its position is copied from the bar, so it fits only
// where the coordinates are those of the bar's parent.
std::shared_ptr<kite::MenuItemSprite> EnergyMeter::createTapArea(kite::MenuItem::Callback onTap) const {
    auto normal = kite::Sprite::createWithFrameName(kBarFrame);
    normal->setColor(HudStyle::kRed);
    normal->setOpacity(0);
    normal->setDrawOrder(kTapAreaOrder);
    auto pressed = kite::Sprite::createWithFrameName(kBarFrame);
    pressed->setOpacity(kAlmostInvisible);
    auto disabled = kite::Sprite::createWithFrameName(kBarFrame);
    disabled->setOpacity(kAlmostInvisible);
    auto area = kite::MenuItemSprite::create(normal, pressed, disabled, std::move(onTap));
    // Right-aligned with the drawn end of the half-width bar, as wide as the whole bar.
    const float barWidth = _energyBar->getContentSize().width;
    area->setAnchorPoint(Vec2(1, 0.5f));
    // For a bar 200 wide at x = 100 the drawn part runs from 100 to 200; the area ends at 200 too
    // and starts at 0.
    area->setPosition(_energyBar->getPosition().x + barWidth / 2, _energyBar->getPosition().y);
    area->setDrawOrder(kTapAreaOrder);
    area->setScaleY(3.0f);
    return area;
}

void EnergyMeter::prepareForJump() {
    // Stopping the message's actions below also drops the pending call that would disarm the
    // refill, so the flag is cleared by hand.
    _refillArmed = false;
    kite::Node* parts[] = {_energyCaption.get(), _energyMessageLabel.get(), _energyBar.get(),
                           _energyFill.get()};
    for (kite::Node* part : parts) {
        part->stopAllActions();
        part->setOpacity(0);
    }
    // Leaves out parts[1], the message line, which stays hidden until a tap. The indices depend on
    // the order of the array above.
    for (kite::Node* part : {parts[0], parts[2], parts[3]}) {
        part->runAction(act::sequence({act::delay(1), act::fadeIn(0.3f)}));
    }
}

void EnergyMeter::update(int energy) {
    // The cast comes before the division, which would otherwise drop the fraction. A value of
    // exactly kLowPercent still counts as green.
    const float percent = static_cast<float>(energy) / EconomyRules::kFullEnergy * 100;
    const kite::Color3 color = percent >= kLowPercent ? HudStyle::kGreen : HudStyle::kRed;
    // The bar multiplies its own tint into its sprite's; only the sprite carries the colour.
    _energyFill->getSprite()->setColor(color);
    _energyFill->setPercentage(percent);
}

void EnergyMeter::tap(GameManager& game) {
    // Ends the fade of an earlier message and its pending disarm, which could otherwise cut into
    // the new prompt.
    _energyMessageLabel->stopAllActions();
    if (_refillArmed) {
        const bool refilled = game.tryToRefillEnergy();
        // The stopped fade may have left the label half transparent, so it is made fully visible
        // at once.
        _energyMessageLabel->setOpacity(255);
        _energyMessageLabel->setString(refilled ? "ENERGY REFILLED."
                                                : PlatformTexts::refillTooDear(game.get_energy()));
        _energyMessageLabel->runAction(act::sequence({act::delay(2), act::fadeOut(0.2f)}));
        // Cleared whether or not the refill went through, so another attempt starts with the price
        // again.
        _refillArmed = false;
        return;
    }
    const int price = game.getRefillPrice();
    // Without a price nothing is armed, and the next tap only asks again.
    if (price < 1) {
        _energyMessageLabel->setString("NO NEED FOR REFILL.");
    } else {
        _refillArmed = true;
        _energyMessageLabel->setString(HudStyle::format("TAP AGAIN TO REFILL FOR %i ©.", price));
    }
    // The steps last 0.2 + 2 + 0.2 = 2.4 seconds, and then the refill is disarmed. The callback
    // holds a plain this, so the meter must still exist when it runs.
    _energyMessageLabel->runAction(act::sequence(
        {act::fadeIn(0.2f), act::delay(2), act::fadeOut(0.2f), act::call([this] { refillDisable(); })}));
}
