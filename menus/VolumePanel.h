#pragma once
#include "menus/ModalPanel.h"

#include <memory>

class PageNavigator;

// The volumes over the main page on the desktop: a panel with the effects and music rows; a tap
// beside it (or Esc) takes it away.
class VolumePanel : public ModalPanel {
public:
    /// Tag on the page layer.
    static constexpr int kTag = 403;
    /// The volume rows (a VolumeRows), within the panel.
    static constexpr int kTagRows = 1;

    static std::shared_ptr<VolumePanel> create(PageNavigator* navigator);

private:
    void build(PageNavigator* navigator);
};
