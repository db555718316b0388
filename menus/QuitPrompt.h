#pragma once
#include "engine/MenuItem.h"
#include "menus/ModalPanel.h"

#include <functional>
#include <memory>

class PageNavigator;

// "QUIT?" over the main page on the desktop: QUIT ends the run (Enter or Esc again does the same),
// STAY or a tap beside the panel takes the question away.
class QuitPrompt : public ModalPanel {
public:
    static std::shared_ptr<QuitPrompt> create(PageNavigator* navigator, std::function<void()> onQuit);
    /// The button Enter presses: QUIT.
    std::shared_ptr<kite::MenuItem> get_quitButton() const { return _quit; }

private:
    void build(PageNavigator* navigator);

    std::function<void()> _onQuit;
    std::shared_ptr<kite::MenuItem> _quit;
};
