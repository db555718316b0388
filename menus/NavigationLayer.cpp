#include "menus/NavigationLayer.h"

std::shared_ptr<NavigationLayer> NavigationLayer::createLayer() {
    auto layer = std::make_shared<NavigationLayer>();
    return layer->setUp() ? layer : nullptr;
}

bool NavigationLayer::setUp() { return true; }
