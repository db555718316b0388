#include "engine/MenuItemLabel.h"

namespace kite {

namespace {
// How much a label button grows while the finger is on it.
constexpr float kPressedGrowth = 1.1f;
} // namespace

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(std::shared_ptr<Label> label, Callback cb) {
    auto item = std::make_shared<MenuItemLabel>();
    if (label) {
        const Rect box = label->getBoundingBox();
        item->setContentSize(box.size);
        item->_labelScale = label->getScaleX();
        // Centred, so that growing keeps the text in place.
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(box.size.width / 2, box.size.height / 2);
        item->addChild(label, label->getDrawOrder());
    }
    item->_label = std::move(label);
    item->setCallback(std::move(cb));
    return item;
}

void MenuItemLabel::select() {
    MenuItem::select();
    if (_label && _enabled) {
        _label->setScale(_labelScale * kPressedGrowth);
    }
}

void MenuItemLabel::unselect() {
    MenuItem::unselect();
    if (_label) {
        _label->setScale(_labelScale);
    }
}

} // namespace kite
