/*
 * Resets the engine's shared instances around each test and builds a small scene on them, so that
 * nothing carries over from the test before. SetUp sets folders, settings and clock before the
 * game manager and the scene are made. A test then moves time on with run() and reads what is
 * drawn through frames().
 */
#pragma once
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// A fresh game manager over a temporary data folder, the built atlas, a headless 1152 x 768 view
// (480 x 320 points) and a running scene holding an empty page layer.
class FigureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorlo-wardrobe-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
        // The environment variable wins over the folder compiled in.
        const char* assets = std::getenv("VORLO_ASSETS");
        kite::Files::setAssetDir(assets != nullptr ? assets : VORLO_ASSET_DIR);
        kite::Files::setWritableDir(dataDir);
        kite::Settings::instance().open(dataDir);
        // 20001 days and 12 hours in seconds: a fixed time, so results do not depend on when the
        // tests run.
        kite::Clock::setVirtual(20001.0 * 86400 + 43200);
        kite::Director& director = kite::Director::instance();
        director.reset();
        kite::EventDispatcher::instance().reset();
        director.setView(kite::View::createHeadless(1152, 768));
        director.setDesignResolution({480, 320});
        // 1152 / 480 and 768 / 320 both give 2.4 pixels to a point.
        director.setContentScaleFactor(2.4f);
        ASSERT_TRUE(kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist"));
        game = GameManager::getInstance();
        game->gameManagerInit();
        scene = kite::Scene::create();
        page = kite::Layer::create();
        scene->addChild(page, 100);
        director.runWithScene(scene);
    }

    void TearDown() override {
        // The fixture's own references to page and scene go before GameManager::end(), so they do
        // not outlive the manager.
        kite::Director::instance().reset();
        page.reset();
        scene.reset();
        GameManager::end();
        kite::EventDispatcher::instance().reset();
        kite::Clock::setReal();
        std::filesystem::remove_all(dataDir);
    }

    /// Runs frames of `dt` seconds for `seconds`.
    void run(double seconds, double dt = 1.0 / 60) {
        // The small margin absorbs rounding in the sum: one second at 1/60 stays at 60 steps even
        // if t ends a hair below 1.
        for (double t = 0; t < seconds - 1e-9; t += dt) {
            kite::Director::instance().step(dt);
        }
    }

    // Gives null for a node of another type, and for null.
    static kite::Sprite* sprite(kite::Node* node) { return dynamic_cast<kite::Sprite*>(node); }

    /// Frame names of every sprite below `root`, in drawing order.
    static std::vector<std::string> frames(kite::Node* root) {
        std::vector<kite::Node::Ptr> nodes;
        root->collect(nodes);
        std::vector<std::string> names;
        for (const auto& node : nodes) {
            // Sprites without a frame are left out, so the list can be shorter than the number of
            // sprites.
            if (auto* s = sprite(node.get()); s != nullptr && s->getFrame()) {
                names.push_back(s->getFrameName());
            }
        }
        return names;
    }

    std::string dataDir;
    // Not owned: it comes from getInstance() and is not to be used after TearDown has called
    // GameManager::end().
    GameManager* game = nullptr;
    std::shared_ptr<kite::Scene> scene;
    // Null once a derived fixture has replaced the page with its own layer.
    std::shared_ptr<kite::Layer> page;
};
