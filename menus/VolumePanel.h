#pragma once
#include "engine/EventDispatcher.h"
#include "engine/Node.h"

#include <memory>

class PageNavigator;

// The volumes over the main page on the desktop: a panel with the effects and music rows; a tap
// beside it (or Esc) takes it away. While it is up it takes every touch, so the page's buttons
// below cannot be pressed through it.
class VolumePanel : public kite::Node {
public:
    /// Draw order and tag on the page layer: above every page button.
    static constexpr int kOrder = 400;
    static constexpr int kTag = 403;
    /// The volume rows (a VolumeRows), within the panel.
    static constexpr int kTagRows = 1;

    static std::shared_ptr<VolumePanel> create(PageNavigator* navigator);
    ~VolumePanel() override;
    /// Takes the panel away.
    void dismiss();

private:
    void build(PageNavigator* navigator);

    kite::ListenerId _touchListener = 0;
};
