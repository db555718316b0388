#pragma once
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Types.h"
#include "hud/ScoreLayer.h"
#include "menus/NavigationLayer.h"
#include "scene/GameLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GameManager;

// The game scene as the launcher builds it (game scene layer, HUD, navigation layer) over a fresh
// game manager, a temporary data folder, the built assets and a headless 1152 x 768 view (480 x 320
// points). Input goes through the engine's real touch and key dispatch.
class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of 1/60 s for `seconds`.
    void run(double seconds);
    /// A finger put down and lifted at (x, y), in design points (origin bottom left).
    void tap(float x, float y);
    /// A key pressed and released.
    void key(kite::Key key);
    /// Posts a named event.
    void post(const char* event, void* payload = nullptr);
    /// Shows a page as its event would.
    void show(navigationPages page, bool tapFlag = false);

    /// Every label below `root` (default: the page layer), in drawing order.
    std::vector<kite::Label*> labels(kite::Node* root = nullptr) const;
    /// The first label below `root` (default: the page layer) with that text, or null.
    kite::Label* findLabel(const std::string& text, kite::Node* root = nullptr) const;
    /// Children of the page layer with that tag.
    std::vector<kite::Node*> tagged(int tag) const;
    /// Where a node's anchor point lies on the screen, in design points.
    static kite::Vec2 onScreen(const kite::Node* node);
    /// Draws the scene and compares it with tests/data/golden/<name>.png.
    void expectMatchesGolden(const std::string& name, int channelTolerance, double maxMissFraction);

    /// Whether the layer shows a page.
    bool shown() const { return nav->isVisible(); }
    navigationPages page() const { return nav->_currentPage; }

    std::string dataDir;
    GameManager* game = nullptr;
    std::shared_ptr<kite::Scene> scene;
    std::shared_ptr<GameLayer> gameLayer;
    std::shared_ptr<ScoreLayer> hud;
    std::shared_ptr<NavigationLayer> nav;
    float w = 480;
    float h = 320;
};
