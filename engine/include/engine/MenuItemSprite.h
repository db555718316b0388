#pragma once
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

namespace kite {

/// A menu item shown by one of three sprites: normal, pressed (while held), disabled.
class MenuItemSprite : public MenuItem {
public:
    /// The pressed and disabled sprites may be null (the normal one is shown instead).
    static std::shared_ptr<MenuItemSprite> create(std::shared_ptr<Node> normal, std::shared_ptr<Node> pressed,
                                                  std::shared_ptr<Node> disabled, Callback cb = nullptr);
    Node* getNormalImage() const { return _normal.get(); }
    Node* getPressedImage() const { return _pressed.get(); }
    Node* getDisabledImage() const { return _disabled.get(); }

protected:
    void updateLook() override;

private:
    std::shared_ptr<Node> _normal, _pressed, _disabled;
};

} // namespace kite
