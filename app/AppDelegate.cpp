/*
 * Starts the game and turns the application's lifecycle hooks into engine calls and posted events.
 * Launching readies the director, then runs a scene holding only the launcher, which later puts
 * the game's scene in its place. Going to the background stops animation, saves the settings and
 * pauses audio; coming back restarts animation and audio.
 */
#include "app/AppDelegate.h"

#include "app/GameAssembly.h"
#include "app/LauncherLayer.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"

namespace {
constexpr kite::Size kDesignResolution{480, 320};
// Only the height of the reference resolution matters: 768 / 320.
constexpr float kContentScale = 768.0f / 320.0f;
} // namespace

bool AppDelegate::onLaunched() {
    // Must come before the launcher, whose `ticker` is the first here to use the game manager.
    GameAssembly::install();
    // First, so that the decoding overlaps the window's opening and the splash.
    LauncherLayer::preloadPictures();
    kite::Director& director = kite::Director::instance();
    // A view set before launch is kept, so a headless run can supply its own.
    if (!director.getView()) {
        director.setView(kite::View::create("Vorlo"));
    }
    director.setDesignResolution(kDesignResolution);
    director.setContentScaleFactor(kContentScale);

    auto scene = kite::Scene::create();
    auto launcher = LauncherLayer::createLayer();
    if (launcher) {
        // 2.4 * 0.5 = 1.2, which the launcher hands on to the game manager.
        launcher->set_uiScale(director.getContentScaleFactor() * 0.5f);
        scene->addChild(launcher);
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::onEnterBackground() {
    kite::Director::instance().stopAnimation();
    GameManager::getInstance()->saveSettings();
    kite::Audio::instance().pauseAll();
    kite::EventDispatcher::instance().post(GameEvents::EVENT_PAUSE_GAME);
}

void AppDelegate::onFocusLost() {
    kite::EventDispatcher::instance().post(GameEvents::EVENT_WINDOW_FOCUS_LOST);
}

void AppDelegate::onEnterForeground() {
    kite::Director::instance().startAnimation();
    kite::Audio::instance().resumeAll();
    kite::EventDispatcher::instance().post(GameEvents::EVENT_RESUME_GAME);
}
