#pragma once
#include "engine/EventDispatcher.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

#include <functional>
#include <memory>

class PageNavigator;

// "QUIT?" over the main page on the desktop: QUIT ends the run (Enter or Esc again does the same),
// STAY or a tap beside the panel takes the question away. While it is up it takes every touch, so
// the page's buttons below cannot be pressed through it.
class QuitPrompt : public kite::Node {
public:
    /// Draw order on the page layer: above every page button.
    static constexpr int kOrder = 400;
    static std::shared_ptr<QuitPrompt> create(PageNavigator* navigator, std::function<void()> onQuit);
    ~QuitPrompt() override;
    /// The button Enter presses: QUIT.
    std::shared_ptr<kite::MenuItem> get_quitButton() const { return _quit; }

    /// Takes the question away.
    void dismiss();

private:
    void build(PageNavigator* navigator);

    std::function<void()> _onQuit;
    std::shared_ptr<kite::MenuItem> _quit;
    kite::ListenerId _touchListener = 0;
};
