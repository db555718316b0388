#include "menus/VolumePanel.h"

#include "menus/MenuStyle.h"
#include "menus/PageNavigator.h"
#include "menus/VolumeRows.h"

namespace {
constexpr kite::Size kPanelSize{200, 100};
} // namespace

std::shared_ptr<VolumePanel> VolumePanel::create(PageNavigator* navigator) {
    auto panel = std::make_shared<VolumePanel>();
    panel->build(navigator);
    return panel;
}

void VolumePanel::build(PageNavigator* navigator) {
    const kite::Vec2 centre = frame(navigator, kPanelSize);
    MenuStyle::addLabel(this, "VOLUME", MenuStyle::kBold, 20, MenuStyle::kGreen, 2,
                        {centre.x, centre.y + 30});
    auto rows = VolumeRows::create(navigator);
    // The rows' name column starts at their origin; centred as a block of kPlusX and a button.
    rows->setPosition(centre.x - 0.5f * (VolumeRows::kPlusX + 10), centre.y - 4);
    addChild(rows, 3, kTagRows);

    // A tap beside the rows' buttons takes the panel away.
    takeTouches();
}
