/*
 * Makes a scene as large as the director's visible area, read once at construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace kite {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setContentSize(Director::instance().getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    setAnchorIsOrigin(true);
}

} // namespace kite
