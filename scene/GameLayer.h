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
    /// Places the mountains for the jumper's hill position; the jump calls it every tick (the
    /// scene fills it).
    void updateParallax(float x, float y);
    /// Moves the site layer to a position of this layer's space; the jump calls it every tick to
    /// follow the jumper (the scene fills it).
    void placeSiteLayer(kite::Vec2 position);

    /// The sponsor boards of the last drawing; the game manager puts the logos on them.
    kite::Sprite* _transparentRamp = nullptr;
    kite::Sprite* _transparentArena = nullptr;

private:
    bool setUp();
};
