#pragma once
#include "engine/DrawNode.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

#include <memory>
#include <vector>

class GameManager;
class JumpSite;

// The hill world: snow profile, scenery, sky and mountains, with the jumper figure on top. It
// turns touches into the game's touch events, drives the game manager and the jump every frame,
// plays the ambient sounds and zooms the view.
class GameLayer : public kite::Layer {
public:
    /// Builds the layer; null if its set-up fails.
    static std::shared_ptr<GameLayer> createLayer();
    static std::shared_ptr<GameLayer> create();
    ~GameLayer() override;

    bool init();
    void onEnter() override;
    /// Draws the hill and its surroundings and sets the start view.
    void drawSite(JumpSite* site);
    /// The view at a jump's start: zoomed in on the top of the in-run, no zoom under way.
    void showStartView(JumpSite* site);
    /// Empties the drawing.
    void _resetSiteNode();
    /// Places the mountains for the jumper's hill position (x, y).
    void updateParallax(float x, float y);
    /// Moves the site layer to a position of this layer's space (the view follows the jumper).
    void placeSiteLayer(kite::Vec2 position);
    /// New logos on the ramp's board (two, drawn from `rampList`) and the arena's (six).
    void fillSponsorBoards(const std::vector<int>& rampList, const std::vector<int>& arenaList);
    /// No part of the game attaches physics bodies, so there is nothing to rest or wake.
    void setPhysicsOnPause(bool resting);

    void ticker(float dt);
    void tickerSec(float dt);
    void ambientSoundCallback(float dt);
    void ambientSoundCallback2(float dt);

    kite::Sprite* _transparentRamp = nullptr;
    kite::Sprite* _transparentArena = nullptr;

    kite::Node* get_siteLayer() const { return _siteLayer.get(); }
    kite::Node* get_backgroundNode() const { return _backgroundNode.get(); }
    kite::DrawNode* get_siteNode() const { return _siteNode.get(); }
    kite::Node* get_sceneryNode() const { return _sceneryNode.get(); }

private:
    void zoomOut();
    void zoomIn();
    void drawSnow(JumpSite* site);
    void drawBranches(JumpSite* site);
    void drawFlags(JumpSite* site);
    void drawScenery(JumpSite* site);
    void drawFans(kite::Sprite* tribune);
    void drawSky();
    void drawTrees(JumpSite* site);
    void postTouch(const char* event, kite::Vec2 location);

    GameManager* _gameManager = nullptr;
    std::shared_ptr<kite::DrawNode> _siteNode;
    std::shared_ptr<kite::Node> _backgroundNode;
    std::shared_ptr<kite::Node> _sceneryNode;
    std::shared_ptr<kite::Layer> _siteLayer;
    std::vector<uint64_t> _listeners;
};
