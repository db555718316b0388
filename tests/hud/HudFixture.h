#pragma once
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "hud/ScoreLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GameManager;

// A fresh game manager over a temporary data folder, the built assets, a headless 1152 x 768 view
// (480 x 320 points) and a running scene that holds the HUD at draw order 42.
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs frames of 1/60 s for `seconds`.
    void run(double seconds);
    /// Every label below `root` (default: the scene), in drawing order.
    std::vector<kite::Label*> labels(kite::Node* root = nullptr) const;
    /// The first label below `root` (default: the scene) with that text, or null.
    kite::Label* findLabel(const std::string& text, kite::Node* root = nullptr) const;
    /// How many labels below `root` (default: the scene) have that text.
    int countLabels(const std::string& text, kite::Node* root = nullptr) const;
    /// A clean landing (no telemark) of `metres` with a style account of `style`, graded by the jump
    /// with the random generator seeded by `seed`; the daily reward is already taken.
    void touchDown(float metres, float style, long seed = 1);
    /// Posts a named event.
    void post(const char* event, void* payload = nullptr);

    std::string dataDir;
    GameManager* game = nullptr;
    std::shared_ptr<kite::Scene> scene;
    std::shared_ptr<ScoreLayer> hud;
};
