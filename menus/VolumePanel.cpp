#include "menus/VolumePanel.h"

#include "engine/ColorLayer.h"
#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/VolumeRows.h"

namespace {
constexpr kite::Color4 kDim{34, 34, 34, 150};
constexpr kite::Color4 kPanel{240, 240, 240, 255};
constexpr kite::Size kPanelSize{200, 100};
} // namespace

std::shared_ptr<VolumePanel> VolumePanel::create(PageNavigator* navigator) {
    auto panel = std::make_shared<VolumePanel>();
    panel->build(navigator);
    return panel;
}

VolumePanel::~VolumePanel() {
    kite::EventDispatcher::instance().removeListener(_touchListener);
}

void VolumePanel::build(PageNavigator* navigator) {
    const float w = navigator->_width;
    const float h = navigator->_height;
    addChild(kite::ColorLayer::create(kDim, {w, h}), 0);
    auto panel = kite::ColorLayer::create(kPanel, kPanelSize);
    panel->setPosition(0.5f * (w - kPanelSize.width), 0.5f * (h - kPanelSize.height));
    addChild(panel, 1);

    const kite::Vec2 centre{0.5f * w, 0.5f * h};
    MenuStyle::addLabel(this, "VOLUME", MenuStyle::kBold, 20, MenuStyle::kGreen, 2,
                        {centre.x, centre.y + 30});
    auto rows = VolumeRows::create(navigator);
    // The rows' name column starts at their origin; centred as a block of kPlusX and a button.
    rows->setPosition(centre.x - 0.5f * (VolumeRows::kPlusX + 10), centre.y - 4);
    addChild(rows, 3, kTagRows);

    // A tap beside the rows' buttons takes the panel away.
    kite::TouchListener touch;
    touch.swallow = true;
    touch.onBegan = [](const kite::Touch&) { return true; };
    touch.onEnded = [this](const kite::Touch&) { dismiss(); };
    _touchListener = kite::EventDispatcher::instance().addTouchListener(touch, this);
}

void VolumePanel::dismiss() {
    // Held until the call returns: the parent drops the last other reference.
    auto keep = ptr();
    removeFromParent();
}
