#pragma once
#include "support/FigureFixture.h"

#include "engine/Label.h"
#include "menus/NavigationLayer.h"

// FigureFixture with the navigation layer in the scene instead of the bare page, as the game has it.
class NavigationFixture : public FigureFixture {
protected:
    void SetUp() override {
        FigureFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        scene->removeChild(page.get());
        page.reset();
        nav = NavigationLayer::create();
        ASSERT_NE(nav, nullptr);
        scene->addChild(nav, 100);
    }

    void TearDown() override {
        nav.reset();
        FigureFixture::TearDown();
    }

    void post(const char* event) { kite::EventDispatcher::instance().post(event); }

    /// A tap at a point of the window.
    void tap(kite::Vec2 at) {
        kite::EventDispatcher::instance().touchBegan(at);
        kite::EventDispatcher::instance().touchEnded(at);
    }

    kite::Node* pageLayer() const { return nav->_pageLayer.get(); }

    /// Every label below `root` (default: the navigation layer), in drawing order.
    std::vector<kite::Label*> labels(kite::Node* root = nullptr) const {
        std::vector<kite::Node::Ptr> nodes;
        (root != nullptr ? root : nav.get())->collect(nodes);
        std::vector<kite::Label*> found;
        for (const auto& node : nodes) {
            if (auto* label = dynamic_cast<kite::Label*>(node.get())) {
                found.push_back(label);
            }
        }
        return found;
    }

    /// The first label below the navigation layer with that text, or null.
    kite::Label* findLabel(const std::string& text) const {
        for (kite::Label* label : labels()) {
            if (label->getString() == text) {
                return label;
            }
        }
        return nullptr;
    }

    /// The first sprite of the page layer (not below it) showing that frame, or null.
    kite::Sprite* pageSprite(const std::string& frame) const {
        for (const auto& child : pageLayer()->getChildren()) {
            if (auto* s = sprite(child.get()); s != nullptr && s->getFrameName() == frame) {
                return s;
            }
        }
        return nullptr;
    }

    std::shared_ptr<NavigationLayer> nav;
};
