/*
 * Makes one button out of several items, of which the one at _index is visible. Activating it
 * moves to the next item, wrapping after the last, and then runs the toggle's own callback, which
 * therefore sees the new state. updateLook() hands the enabled flag to all items and the pressed
 * look to the current one.
 */
#include "engine/MenuItemToggle.h"

#include <algorithm>

namespace kite {

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(std::vector<std::shared_ptr<MenuItem>> items,
                                                       Callback cb) {
    auto toggle = std::make_shared<MenuItemToggle>();
    // Later loops dereference each entry without a test, so nulls must go first.
    std::erase(items, nullptr);
    toggle->_items = std::move(items);
    for (auto& item : toggle->_items) {
        toggle->addChild(item, item->getDrawOrder());
    }
    toggle->setCallback(std::move(cb));
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::setSelectedIndex(size_t i) {
    if (_items.empty()) {
        return;
    }
    // An index past the end selects the last item: 7 among 3 items becomes 2.
    _index = std::min(i, _items.size() - 1);
    const Size size = _items[_index]->getBoundingBox().size;
    setContentSize(size);
    for (size_t j = 0; j < _items.size(); ++j) {
        MenuItem& item = *_items[j];
        item.setVisible(j == _index);
        // Every state sits centred on the toggle, whatever its anchor.
        const Size own = item.getContentSize();
        const Vec2 a = item.getAnchorPoint();
        // With anchor 0, width 40 and scale 1 on a toggle 40 wide, x is 20 - 20 = 0.
        item.setPosition(size.width / 2 + (a.x - 0.5f) * own.width * item.getScaleX(),
                         size.height / 2 + (a.y - 0.5f) * own.height * item.getScaleY());
    }
    updateLook();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return _items.empty() ? nullptr : _items[_index].get();
}

void MenuItemToggle::activate() {
    if (!_enabled) {
        return;
    }
    if (!_items.empty()) {
        setSelectedIndex((_index + 1) % _items.size());
    }
    MenuItem::activate();
}

void MenuItemToggle::updateLook() {
    for (size_t j = 0; j < _items.size(); ++j) {
        MenuItem& item = *_items[j];
        item.setEnabled(_enabled);
        if (j == _index && _selected) {
            item.select();
        } else {
            item.unselect();
        }
    }
}

} // namespace kite
