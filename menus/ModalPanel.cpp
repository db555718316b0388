/*
 * Builds a modal panel over a page: a derived class calls frame for the dimming and the centred
 * panel, adds its content above, then calls takeTouches, whose listener ends in dismiss.
 */
#include "menus/ModalPanel.h"

#include "engine/ColorLayer.h"
#include "menus/PageNavigator.h"

namespace {
constexpr kite::Color4 kDim{34, 34, 34, 150};
constexpr kite::Color4 kPanel{240, 240, 240, 255};
} // namespace

ModalPanel::~ModalPanel() {
    kite::EventDispatcher::instance().removeListener(_touchListener);
}

kite::Vec2 ModalPanel::frame(PageNavigator* navigator, kite::Size panelSize) {
    const float w = navigator->_width;
    const float h = navigator->_height;
    addChild(kite::ColorLayer::create(kDim, {w, h}), 0);
    auto panel = kite::ColorLayer::create(kPanel, panelSize);
    // Half the space left over on each side centres the panel: a page 800 wide and a panel 500
    // wide give x = 150.
    panel->setPosition(0.5f * (w - panelSize.width), 0.5f * (h - panelSize.height));
    addChild(panel, 1);
    return {0.5f * w, 0.5f * h};
}

void ModalPanel::takeTouches() {
    kite::TouchListener touch;
    touch.swallow = true;
    touch.onBegan = [](const kite::Touch&) { return true; };
    touch.onEnded = [this](const kite::Touch&) { dismiss(); };
    _touchListener = kite::EventDispatcher::instance().addTouchListener(touch, this);
}

void ModalPanel::dismiss() {
    // Held until the call returns: the parent drops the last other reference.
    auto keep = ptr();
    removeFromParent();
}
