/*
 * Builds a small running game for the menu tests and gives them ways to drive and inspect it.
 * SetUp prepares the engine first, then the game manager, then the three layers, and ends with one
 * frame, so a test body starts on a running scene. Input helpers go through the event dispatcher
 * and take no time by themselves; time moves when `run` steps the director. The label and tag
 * lookups read the navigation layer's page tree as it is at the moment of the call.
 */
#include "MenuFixture.h"

#include "engine/Audio.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "support/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

void MenuFixture::SetUp() {
    char pattern[] = "/tmp/vorlo-menus-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // array and not a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    const char* assets = std::getenv("VORLO_ASSETS");
    kite::Files::setAssetDir(assets != nullptr ? assets : VORLO_ASSET_DIR);
    kite::Files::setWritableDir(dataDir);
    kite::Settings::instance().open(dataDir);
    kite::Audio::instance().clearPlayLog();

    kite::Director& director = kite::Director::instance();
    // 2024-10-05 12:00 UTC.
    kite::Clock::setVirtual(20001.0 * 86400 + 43200);
    director.reset();
    kite::EventDispatcher::instance().reset();
    director.setView(kite::View::createHeadless(1152, 768));
    director.setDesignResolution({480, 320});
    // 480 x 2.4 = 1152 and 320 x 2.4 = 768: the factor ties the design size to the view size, so
    // change the three together.
    director.setContentScaleFactor(2.4f);
    kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist");

    game = GameManager::getInstance();
    game->gameManagerInit();
    scene = kite::Scene::create();
    gameLayer = GameLayer::createLayer();
    ASSERT_NE(gameLayer, nullptr);
    scene->addChild(gameLayer, 40, NavigationLayer::kGameLayerTag);
    game->set_gameLayer(gameLayer.get());
    hud = ScoreLayer::createLayer();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud, 42);
    game->set_scoreLayer(hud.get());
    nav = NavigationLayer::createLayer();
    ASSERT_NE(nav, nullptr);
    scene->addChild(nav, 100);
    director.runWithScene(scene);
    run(1.0 / 60);
}

// SetUp gave the manager plain pointers to the game layer and the HUD, which are owned here.
// `game` is a plain pointer too and is not to be used after `end`.
void MenuFixture::TearDown() {
    kite::Director::instance().reset();
    nav.reset();
    hud.reset();
    gameLayer.reset();
    scene.reset();
    GameManager::end();
    kite::EventDispatcher::instance().reset();
    kite::Clock::setReal();
    fs::remove_all(dataDir);
}

void MenuFixture::run(double seconds) {
    const double dt = 1.0 / 60;
    // The small margin absorbs rounding in the summed `t`, which could otherwise add a frame.
    // run(0.5) makes 30 steps, run(0) none.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        kite::Director::instance().step(dt);
    }
}

void MenuFixture::tap(float x, float y) {
    kite::EventDispatcher::instance().touchBegan({x, y});
    kite::EventDispatcher::instance().touchEnded({x, y});
}

void MenuFixture::key(kite::Key k) {
    kite::EventDispatcher::instance().keyPressed(k);
    kite::EventDispatcher::instance().keyReleased(k);
}

void MenuFixture::post(const char* event, void* payload) {
    kite::EventDispatcher::instance().post(event, payload);
}

void MenuFixture::show(navigationPages p, bool tapFlag) {
    nav->onShowNavigation(p, tapFlag, false);
}

std::vector<kite::Label*> MenuFixture::labels(kite::Node* root) const {
    std::vector<kite::Node::Ptr> nodes;
    (root != nullptr ? root : nav->_pageLayer.get())->collect(nodes);
    // The result holds plain pointers, so it is good only as long as the page keeps its nodes;
    // fetch it again after another page is shown.
    std::vector<kite::Label*> found;
    for (const auto& node : nodes) {
        if (auto* label = dynamic_cast<kite::Label*>(node.get())) {
            found.push_back(label);
        }
    }
    return found;
}

kite::Label* MenuFixture::findLabel(const std::string& text, kite::Node* root) const {
    for (kite::Label* label : labels(root)) {
        if (label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

std::vector<kite::Node*> MenuFixture::tagged(int tag) const {
    std::vector<kite::Node*> found;
    // Looks at direct children only; an item inside a menu has to be fetched through that menu.
    for (const auto& child : nav->_pageLayer->getChildren()) {
        if (child->getTag() == tag) {
            found.push_back(child.get());
        }
    }
    return found;
}

kite::Vec2 MenuFixture::onScreen(const kite::Node* node) {
    const kite::Size size = node->getContentSize();
    const kite::Vec2 anchor = node->getAnchorPoint();
    // The anchor is a fraction of the size: a 100 x 40 node anchored at (0.5, 0.5) gives the local
    // point (50, 20).
    return node->toWorldSpace({anchor.x * size.width, anchor.y * size.height});
}

void MenuFixture::expectMatchesGolden(const std::string& name, int channelTolerance, double maxMissFraction) {
    const fs::path out = fs::path(VORLO_BINARY_DIR) / "test-output";
    fs::create_directories(out);
    const std::string shot = (out / (name + ".png")).string();
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_TRUE(kite::Director::instance().saveScreenshot(shot));
    ::expectMatchesGolden(shot, name, channelTolerance, maxMissFraction);
}
