#include "menus/NavigationLayer.h"

#include "app/GameEvents.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "game/GameManager.h"

std::shared_ptr<NavigationLayer> NavigationLayer::createLayer() {
    return create();
}

std::shared_ptr<NavigationLayer> NavigationLayer::create() {
    auto layer = std::make_shared<NavigationLayer>();
    return layer->init() ? layer : nullptr;
}

NavigationLayer::~NavigationLayer() {
    for (uint64_t id : _listeners) {
        kite::EventDispatcher::instance().removeListener(id);
    }
}

bool NavigationLayer::init() {
    schedule([this](float dt) { tickerSec(dt); }, "tickerSec", 1.0f);
    kite::EventDispatcher& events = kite::EventDispatcher::instance();
    kite::KeyListener keys;
    keys.onReleased = [this](kite::Key key) { onKeyReleased(key); };
    _listeners.push_back(events.addKeyListener(keys, nullptr));
    _listeners.push_back(events.addListener(GameEvents::EVENT_SHOW_SPLASH_SCREEN,
                                            [this](kite::CustomEvent&) { callbackStartGame(); }));
    // The game posts both while it is still inside its round bookkeeping, which goes on to clear
    // the HUD's standings; control goes back to the game (or a new game starts) once it is done.
    _listeners.push_back(events.addListener(GameEvents::EVENT_SHOW_NEXT_JUMP, [this](kite::CustomEvent&) {
        scheduleOnce([this](float) { callbackBackToGame(); }, "backToGame", 0);
    }));
    _listeners.push_back(events.addListener(GameEvents::EVENT_SHOW_NEXT_GAME, [this](kite::CustomEvent&) {
        scheduleOnce([this](float) { callbackStartGame(); }, "nextGame", 0);
    }));
    setVisible(false);
    return true;
}

void NavigationLayer::callbackBackToGame() {
    setVisible(false);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_SHOW_PLAYER_AND_ROUND);
}

void NavigationLayer::callbackStartGame() {
    GameManager* manager = GameManager::getInstance();
    manager->set_gameMode(0);
    manager->set_nrOfPlayers(1);
    callbackBackToGame();
    manager->onGameReset();
}

void NavigationLayer::onKeyReleased(kite::Key key) {
    if (key != kite::Key::Back) {
        return;
    }
    // Leaving must not lose what was played since the last resting point.
    GameManager::getInstance()->saveSettings();
    kite::Director::instance().end();
}

void NavigationLayer::tickerSec(float) {
    GameManager::getInstance()->addEnergyIfNeeded();
}
