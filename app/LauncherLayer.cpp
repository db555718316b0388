/*
 * Shows the splash, then builds the whole game scene in one tick and swaps it in. `setUp` draws
 * the splash and schedules `ticker`, which waits until the splash has had its frame, prepares the
 * game manager, stacks the layers in a new scene and replaces the launcher's. The command line's
 * record, if there is one, decides whether the game opens on a replay or on the splash event.
 */
#include "app/LauncherLayer.h"

#include "app/ReplayOption.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/PictureCache.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "game/JumpConsole.h"
#include "hud/ReplayControls.h"
#include "hud/ScoreLayer.h"
#include "menus/NavigationLayer.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"
#include "scene/GameLayer.h"

namespace {
constexpr int kGameLayerTag = 12;
// The orders rise from the game layer through the HUD and the replay controls to the navigation
// layer, which keeps a wide gap below it.
constexpr int kGameLayerOrder = 40;
constexpr int kHudOrder = 42;
constexpr int kReplayOrder = 43;
constexpr int kNavigationOrder = 100;
constexpr const char* kTickerKey = "ticker";
constexpr const char* kSpriteSheet = "sprites_0-hd.plist";
// The first page's background: the splash shows over it.
constexpr const char* kMenuBackground = "background_menu.png";
} // namespace

// `ticker` loads the sheet by the same constant, so the decoding started here is for the picture
// it needs.
void LauncherLayer::preloadPictures() {
    kite::SpriteFrameCache::instance().preload(kSpriteSheet);
    kite::PictureCache::instance().preload(kMenuBackground);
}

std::shared_ptr<LauncherLayer> LauncherLayer::createLayer() {
    return create();
}

std::shared_ptr<LauncherLayer> LauncherLayer::create() {
    auto layer = std::make_shared<LauncherLayer>();
    // Another scale must be set before `ticker` builds the game, since it is read there once.
    layer->_uiScale = 1.0f;
    return layer->setUp() ? layer : nullptr;
}

bool LauncherLayer::setUp() {
    _splashScreen();
    _splashFrame = kite::Director::instance().getFrameCount() + 1;
    // The callback holds a bare `this`; the key lets `ticker` take it off the schedule again.
    scheduleEveryFrame([this](float dt) { ticker(dt); }, kTickerKey);
    return true;
}

void LauncherLayer::_splashScreen() {
    kite::Size size = kite::Director::instance().getVisibleSize();
    addChild(kite::ColorLayer::create({255, 255, 255, 255}));
    auto label = kite::Label::create("PLEASE WAIT ...", "Dosis-Regular.otf", 12, 0, kite::TextAlign::Left);
    label->setColor({60, 60, 60});
    // A visible size of 480 x 320 puts the text at (240, 32).
    label->setPosition(0.5f * size.width, 0.1f * size.height);
    addChild(label);
}

void LauncherLayer::ticker(float) {
    // With a frame count of 0 at set-up, `_splashFrame` is 1: ticks at 0 and 1 return, and the one
    // at 2 builds the game.
    if (kite::Director::instance().getFrameCount() <= _splashFrame) {
        return;
    }
    // Runs once: the scene installed below replaces the launcher's in this same frame.
    unschedule(kTickerKey);
    kite::Director& director = kite::Director::instance();
    kite::SpriteFrameCache::instance().loadAtlas(kSpriteSheet);
    director.setAnimationInterval(1.0 / 60);
    auto scene = kite::Scene::create();

    GameManager* manager = GameManager::getInstance();
    manager->set_uiScale(_uiScale);
    manager->gameManagerInit();
    // Refers to the option's static storage, so it outlives the launcher and its scene.
    const std::optional<JumpRecord>& watched = ReplayOption::record();
    if (watched) {
        // The scene is drawn for the record's hill; the player's progress is not touched.
        manager->set_hill(static_cast<jumpSiteType_Def>(watched->hill));
        JumpConsole::report(*watched);
    }

    // A layer that cannot be created is left out, and the scene is installed without it.
    auto gameLayer = GameLayer::createLayer();
    if (gameLayer) {
        scene->addChild(gameLayer, kGameLayerOrder, kGameLayerTag);
        // Passes a plain pointer without ownership; the scene's child list is what keeps the
        // layer.
        manager->set_gameLayer(gameLayer.get());
    }
    auto scoreLayer = ScoreLayer::createLayer();
    if (scoreLayer) {
        scene->addChild(scoreLayer, kHudOrder);
        manager->set_scoreLayer(scoreLayer.get());
    }
    if (auto replayControls = ReplayControls::create()) {
        scene->addChild(replayControls, kReplayOrder);
    }
    auto navigationLayer = NavigationLayer::createLayer();
    if (navigationLayer) {
        scene->addChild(navigationLayer, kNavigationOrder);
    }
    MyGameBridge::shared()->iRateInit(0, 10, 1, 1);

    // Keep the launcher alive until this call returns: replacing the scene releases it.
    auto self = ptr();
    director.replaceScene(scene);
    // Just one way in is taken: a record redraws the hill chosen above and starts its replay, and
    // the splash event is posted only without one.
    if (watched) {
        manager->redrawHill();
        kite::EventDispatcher::instance().post(GameEvents::EVENT_ENERGY_CHANGED);
        manager->startReplay(*watched, nullptr, true);
    } else {
        kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_SPLASH_SCREEN);
    }
    director.markReady();
    manager->playSound("audio/22_fanfare_record.mp3", false, 1.0f, 0);
}
