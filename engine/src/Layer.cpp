/*
 * Sizes a node to the visible area once, at construction, with its anchor at the centre.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace kite {

std::shared_ptr<Layer> Layer::create() {
    return std::make_shared<Layer>();
}

Layer::Layer() {
    setContentSize(Director::instance().getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    setAnchorIsOrigin(true);
}

} // namespace kite
