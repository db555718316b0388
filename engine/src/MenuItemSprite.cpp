/*
 * Shows one of up to three child images according to the item's enabled and selected flags.
 * create() attaches the images and takes the item's size from the normal one, and updateLook()
 * then picks the image to show; the base class calls it again after setting either flag.
 */
#include "engine/MenuItemSprite.h"

namespace kite {

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(std::shared_ptr<Node> normal,
                                                       std::shared_ptr<Node> pressed,
                                                       std::shared_ptr<Node> disabled, Callback cb) {
    auto item = std::make_shared<MenuItemSprite>();
    item->_normal = std::move(normal);
    item->_pressed = std::move(pressed);
    item->_disabled = std::move(disabled);
    for (Node* image : {item->_normal.get(), item->_pressed.get(), item->_disabled.get()}) {
        // One node may serve as several looks; the parent test adds it just once.
        if (image && image->getParent() != item.get()) {
            // The images fill the item from its corner; each keeps its own draw order.
            image->setAnchorPoint({0, 0});
            image->setPosition(0, 0);
            item->addChild(image->ptr(), image->getDrawOrder());
        }
    }
    if (item->_normal) {
        item->setContentSize(item->_normal->getBoundingBox().size);
    }
    item->setCallback(std::move(cb));
    item->updateLook();
    return item;
}

void MenuItemSprite::updateLook() {
    Node* shown = _normal.get();
    // A missing disabled or pressed image falls back to the normal one.
    if (!_enabled && _disabled) {
        shown = _disabled.get();
    } else if (_enabled && _selected && _pressed) {
        shown = _pressed.get();
    }
    for (Node* image : {_normal.get(), _pressed.get(), _disabled.get()}) {
        // Compared by pointer, so a node shared between looks is not hidden while it is the one to
        // show.
        if (image && image != shown) {
            image->setVisible(false);
        }
    }
    if (shown) {
        shown->setVisible(true);
    }
}

} // namespace kite
