#pragma once
#include "engine/Layer.h"
#include "engine/Touch.h"

#include <cstdint>
#include <memory>
#include <vector>

// The menu layer over the game. Until the menu pages exist it shows none: it hands every page
// request straight back to the game, so a one-player classic game runs from the splash on. It
// runs the one-second energy timer and quits on the back key.
class NavigationLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<NavigationLayer> createLayer();
    static std::shared_ptr<NavigationLayer> create();
    ~NavigationLayer() override;

    bool init();
    /// Hides the layer and gives control back to the game.
    void callbackBackToGame();
    /// Game mode 0, back to the game, then a new game.
    void callbackStartGame();
    /// The back key saves the progress and ends the run; other keys are ignored.
    void onKeyReleased(kite::Key key);
    void tickerSec(float dt);

private:
    std::vector<uint64_t> _listeners;
};
