#pragma once
#include "engine/MenuItem.h"
#include "engine/Node.h"

#include <memory>
#include <vector>

namespace kite {

/// Holds menu items and owns one swallowing touch listener: a touch that begins on an enabled,
/// visible item is claimed; the item shows pressed while the finger stays on it and is activated
/// when the finger lifts on it. A menu (or an ancestor) that is hidden claims nothing. Items are
/// placed in the menu's space; a menu sits at (0, 0) unless moved.
class Menu : public Node {
public:
    static std::shared_ptr<Menu> create(std::vector<std::shared_ptr<MenuItem>> items = {});
    Menu();
    ~Menu() override;
    /// Adds an item (the same as addChild).
    void addItem(std::shared_ptr<MenuItem> item, int drawOrder = 0, int tag = kNoTag);
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    void onEnter() override;
    void onExit() override;

private:
    MenuItem* itemAt(Vec2 world) const;
    bool canClaim() const;
    bool isOver(const MenuItem& item, Vec2 world) const;
    bool _enabled = true;
    // The item the touch began on; only it can be pressed and activated by this touch.
    std::weak_ptr<MenuItem> _active;
    uint64_t _listener = 0;
};

} // namespace kite
