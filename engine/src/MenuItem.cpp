#include "engine/MenuItem.h"

namespace kite {

std::shared_ptr<MenuItem> MenuItem::create(Size size, Callback cb) {
    auto item = std::make_shared<MenuItem>();
    item->setContentSize(size);
    item->setCallback(std::move(cb));
    return item;
}

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool on) {
    _enabled = on;
    updateLook();
}

bool MenuItem::hit(Vec2 world) const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).contains(toNodeSpace(world));
}

void MenuItem::select() {
    _selected = true;
    updateLook();
}

void MenuItem::unselect() {
    _selected = false;
    updateLook();
}

void MenuItem::activate() {
    if (!_enabled || !_callback) {
        return;
    }
    // The callback may replace itself (or drop this item's last owner elsewhere): run a copy.
    Callback cb = _callback;
    cb(this);
}

} // namespace kite
