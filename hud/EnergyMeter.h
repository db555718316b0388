#pragma once
#include "engine/Label.h"
#include "engine/MenuItemSprite.h"
#include "engine/Node.h"
#include "engine/ProgressBar.h"
#include "engine/Sprite.h"

#include <memory>

class GameManager;

// The energy bar at the top left: caption, grey bar, fill, the refill messages and the two-tap
// refill (a second tap within the 2.4 s prompt buys it).
class EnergyMeter {
public:
    /// Below this fill percentage the fill turns red (a jump needs 10 %).
    static constexpr float kLowPercent = 10;

    /// Makes the caption, the message line and the bar with its fill, and adds them to `parent`.
    explicit EnergyMeter(kite::Node* parent);

    /// The invisible tap area over the bar that runs `onTap`.
    std::shared_ptr<kite::MenuItemSprite> createTapArea(kite::MenuItem::Callback onTap) const;
    /// Hides the meter and fades it in again for the coming jump; disarms the refill.
    void prepareForJump();
    /// Sets the fill for an energy value.
    void update(int energy);
    /// One tap on the bar: shows the price and arms the refill, or buys the refill when armed.
    void tap(GameManager& game);
    /// Ends the refill prompt: a later tap shows the price again.
    void refillDisable() { _refillArmed = false; }
    bool isRefillArmed() const { return _refillArmed; }

    kite::Label* caption() const { return _energyCaption.get(); }
    kite::Label* messageLabel() const { return _energyMessageLabel.get(); }
    kite::Sprite* bar() const { return _energyBar.get(); }
    kite::ProgressBar* fill() const { return _energyFill.get(); }

private:
    std::shared_ptr<kite::Label> _energyCaption;
    std::shared_ptr<kite::Label> _energyMessageLabel;
    std::shared_ptr<kite::Sprite> _energyBar;
    std::shared_ptr<kite::ProgressBar> _energyFill;
    bool _refillArmed = false;
};
