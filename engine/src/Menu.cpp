/*
 * Turns touches into presses of the menu's items. From onEnter() to onExit() a touch listener is
 * registered: a touch that begins picks the topmost item under it and remembers it in _active,
 * moving switches its pressed look, ending over it activates it, and cancelling just releases it.
 * onExit() also releases a pressed item, so none stays selected once the menu has left the scene.
 */
#include "engine/Menu.h"

#include "engine/EventDispatcher.h"

namespace kite {

std::shared_ptr<Menu> Menu::create(std::vector<std::shared_ptr<MenuItem>> items) {
    auto menu = std::make_shared<Menu>();
    for (auto& item : items) {
        menu->addItem(std::move(item));
    }
    return menu;
}

Menu::Menu() = default;

// The touch handlers capture a raw `this`, so the listener must not outlive the menu.
Menu::~Menu() {
    if (_listener) {
        EventDispatcher::instance().removeListener(_listener);
    }
}

void Menu::addItem(std::shared_ptr<MenuItem> item, int drawOrder, int tag) {
    addChild(std::move(item), drawOrder, tag);
}

void Menu::onEnter() {
    Node::onEnter();
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) {
        MenuItem* item = canClaim() ? itemAt(touch.location) : nullptr;
        if (!item) {
            return false;
        }
        // Held weakly: if the item is destroyed during the touch, lock() gives null and the later
        // handlers leave it alone.
        _active = std::static_pointer_cast<MenuItem>(item->ptr());
        item->select();
        return true;
    };
    listener.onMoved = [this](const Touch& touch) {
        if (auto item = _active.lock()) {
            const bool over = isOver(*item, touch.location);
            if (over != item->isSelected()) {
                over ? item->select() : item->unselect();
            }
        }
    };
    listener.onEnded = [this](const Touch& touch) {
        // Taken out of _active before anything else runs, so an onExit() triggered by the callback
        // finds no pressed item.
        auto item = _active.lock();
        _active.reset();
        if (!item) {
            return;
        }
        // canClaim() is asked again because the menu may have been disabled or hidden since the
        // touch began.
        const bool over = isOver(*item, touch.location) && canClaim();
        item->unselect();
        if (over) {
            // The callback may rebuild the page and so drop this menu and the item: keep both alive.
            Ptr self = ptr();
            item->activate();
        }
    };
    listener.onCancelled = [this](const Touch&) {
        if (auto item = _active.lock()) {
            item->unselect();
        }
        _active.reset();
    };
    // A repeated onEnter() replaces the listener instead of adding a second one.
    if (_listener) {
        EventDispatcher::instance().removeListener(_listener);
    }
    _listener = EventDispatcher::instance().addTouchListener(std::move(listener), this);
}

void Menu::onExit() {
    if (_listener) {
        EventDispatcher::instance().removeListener(_listener);
        _listener = 0;
    }
    if (auto item = _active.lock()) {
        item->unselect();
    }
    _active.reset();
    Node::onExit();
}

bool Menu::canClaim() const {
    if (!_enabled || !isRunning()) {
        return false;
    }
    // Visibility is stored per node, so a hidden ancestor is found only by walking up.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Menu::isOver(const MenuItem& item, Vec2 world) const {
    // The parent test rejects a pressed item that has left this menu during the touch.
    return item.getParent() == this && item.isVisible() && item.isEnabled() && item.hit(world);
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Topmost first, as drawn.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // Transparent items still count: an invisible-looking button is a tap area.
        if (item && isOver(*item, world)) {
            return item;
        }
    }
    return nullptr;
}

} // namespace kite
