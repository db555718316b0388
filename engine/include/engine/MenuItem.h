#pragma once
#include "engine/Node.h"

#include <functional>

namespace kite {

/// A tappable node of a menu. Tapping runs the callback with the item.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    /// An item with no looks of its own, tappable over its content size.
    static std::shared_ptr<MenuItem> create(Size size, Callback cb = nullptr);
    MenuItem();
    void setCallback(Callback cb) { _callback = std::move(cb); }
    void setEnabled(bool on);
    bool isEnabled() const { return _enabled; }
    /// Whether a world point lies on the item.
    virtual bool hit(Vec2 world) const;
    /// Shows the pressed look.
    virtual void select();
    /// Shows the normal look.
    virtual void unselect();
    bool isSelected() const { return _selected; }
    /// Runs the callback.
    virtual void activate();

protected:
    virtual void updateLook() {}
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

} // namespace kite
