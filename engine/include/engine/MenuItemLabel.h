#pragma once
#include "engine/Label.h"
#include "engine/MenuItem.h"

namespace kite {

/// A menu item shown by a label; it grows a little while pressed.
class MenuItemLabel : public MenuItem {
public:
    static std::shared_ptr<MenuItemLabel> create(std::shared_ptr<Label> label, Callback cb = nullptr);
    Label* getLabel() const { return _label.get(); }
    void select() override;
    void unselect() override;

private:
    std::shared_ptr<Label> _label;
    float _labelScale = 1;
};

} // namespace kite
