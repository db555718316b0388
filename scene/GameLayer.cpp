#include "scene/GameLayer.h"

std::shared_ptr<GameLayer> GameLayer::createLayer() {
    auto layer = std::make_shared<GameLayer>();
    return layer->setUp() ? layer : nullptr;
}

bool GameLayer::setUp() {
    return true;
}

void GameLayer::_resetSiteNode() {}

void GameLayer::drawSite(JumpSite*) {}

void GameLayer::updateParallax(float, float) {}

void GameLayer::placeSiteLayer(kite::Vec2) {}
