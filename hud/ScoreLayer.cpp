#include "hud/ScoreLayer.h"

std::shared_ptr<ScoreLayer> ScoreLayer::createLayer() {
    auto layer = std::make_shared<ScoreLayer>();
    return layer->setUp() ? layer : nullptr;
}

bool ScoreLayer::setUp() { return true; }

void ScoreLayer::showNotification(const char*, float) {}
