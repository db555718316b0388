#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Types.h"

class PageNavigator;

// A light panel in the middle of a dimmed page. While it is up it takes every touch, so the page's
// buttons below cannot be pressed through it; a tap beside its own buttons takes it away.
class ModalPanel : public kite::Node {
public:
    /// Draw order on the page layer: above every page button.
    static constexpr int kOrder = 400;
    ~ModalPanel() override;
    /// Takes the panel away.
    void dismiss();

protected:
    /// Dims the navigator's page and lays the panel of that size in its middle (draw orders 0 and 1,
    /// what the panel shows goes above); the page's centre.
    kite::Vec2 frame(PageNavigator* navigator, kite::Size panelSize);
    /// From now on the panel takes every touch its buttons, made before, do not.
    void takeTouches();

private:
    kite::ListenerId _touchListener = 0;
};
