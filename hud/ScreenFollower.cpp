/*
 * Holds plain node pointers with their placing rules and runs the rules again on each relayout.
 */
#include "hud/ScreenFollower.h"

#include "engine/Director.h"

void ScreenFollower::follow(kite::Node* node, Placer placer) {
    node->setPosition(placer(kite::Director::instance().getVisibleSize()));
    // Entries are never removed, so a node followed twice obeys its later rule.
    _followed.emplace_back(node, std::move(placer));
}

void ScreenFollower::relayout(kite::Size now) {
    for (auto& [node, placer] : _followed) {
        node->setPosition(placer(now));
    }
}

void ScreenFollower::stretch(kite::Node* root, kite::Size from, kite::Size to) {
    // Guards the divisions below.
    if (from.width <= 0 || from.height <= 0) {
        return;
    }
    for (const auto& child : root->getChildren()) {
        const kite::Vec2 at = child->getPosition();
        child->setPosition(at.x * to.width / from.width, at.y * to.height / from.height);
    }
}
