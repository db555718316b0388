#pragma once
#include "engine/MenuItem.h"

#include <vector>

namespace kite {

/// A menu item that steps through sub-items (two for an on/off switch) on every tap, then runs
/// the callback; the selected index tells the state.
class MenuItemToggle : public MenuItem {
public:
    static std::shared_ptr<MenuItemToggle> create(std::vector<std::shared_ptr<MenuItem>> items,
                                                  Callback cb = nullptr);
    void setSelectedIndex(size_t i);
    size_t getSelectedIndex() const { return _index; }
    MenuItem* getSelectedItem() const;
    void activate() override;

protected:
    void updateLook() override;

private:
    std::vector<std::shared_ptr<MenuItem>> _items;
    size_t _index = 0;
};

} // namespace kite
