#pragma once
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <memory>

class JumpSite;

// The hill world: snow, scenery, the jumper, the view that follows him.
class GameLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<GameLayer> createLayer();

    /// Empties the drawing of the hill (the scene fills it).
    void _resetSiteNode();
    /// Draws the hill and its surroundings (the scene fills it).
    void drawSite(JumpSite* site);

    /// The sponsor boards of the last drawing; the game manager puts the logos on them.
    kite::Sprite* _transparentRamp = nullptr;
    kite::Sprite* _transparentArena = nullptr;

private:
    bool setUp();
};
