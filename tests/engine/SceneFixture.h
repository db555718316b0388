#pragma once
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

// A director running an empty scene with no view: frames update but draw nothing.
class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kite::Director::instance().reset();
        kite::EventDispatcher::instance().reset();
        scene = kite::Scene::create();
        kite::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        kite::Director::instance().reset();
        kite::EventDispatcher::instance().reset();
    }
    /// Runs n frames of dt seconds.
    static void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) {
            kite::Director::instance().step(dt);
        }
    }
    /// A plain node added to the scene.
    std::shared_ptr<kite::Node> addNode(int drawOrder = 0) {
        auto node = kite::Node::create();
        scene->addChild(node, drawOrder);
        return node;
    }
    std::shared_ptr<kite::Scene> scene;
};
