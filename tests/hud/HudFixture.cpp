/*
 * Builds a complete game around the HUD and gives tests the means to drive it. SetUp() goes from
 * the data folder and settings to the clock, the view, the game manager and last the HUD in its
 * scene. Nothing moves by itself afterwards: a test posts events or lands a jump with touchDown(),
 * lets time pass with run(), then searches the scene tree for labels by their text.
 */
#include "HudFixture.h"

#include "core/Jump.h"
#include "core/JumpSite.h"
#include "core/Scores.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "engine/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"

#include <cstdlib>
#include <filesystem>

void HudFixture::SetUp() {
    // mkdtemp() writes the chosen name over the six X's, so this must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/vorlo-hud-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataDir = pattern;
    const char* assets = std::getenv("VORLO_ASSETS");
    kite::Files::setAssetDir(assets != nullptr ? assets : VORLO_ASSET_DIR);
    kite::Files::setWritableDir(dataDir);
    kite::Settings::instance().open(dataDir);

    kite::Director& director = kite::Director::instance();
    // 2024-10-05 12:00 UTC.
    kite::Clock::setVirtual(20001.0 * 86400 + 43200);
    director.reset();
    kite::EventDispatcher::instance().reset();
    director.setView(kite::View::createHeadless(1152, 768));
    director.setDesignResolution({480, 320});
    // 1152 / 480 and 768 / 320 both give 2.4 pixels a point, so the picture fills the view without
    // borders.
    director.setContentScaleFactor(2.4f);
    kite::SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist");

    game = GameManager::getInstance();
    // The start reads the stored state, so the settings must be open by now.
    game->gameManagerInit();
    scene = kite::Scene::create();
    hud = ScoreLayer::createLayer();
    ASSERT_NE(hud, nullptr);
    scene->addChild(hud, 42);
    game->set_scoreLayer(hud.get());
    director.runWithScene(scene);
}

void HudFixture::TearDown() {
    kite::Director::instance().reset();
    hud.reset();
    scene.reset();
    GameManager::end();
    kite::EventDispatcher::instance().reset();
    kite::Clock::setReal();
    std::filesystem::remove_all(dataDir);
}

void HudFixture::run(double seconds) {
    const double dt = 1.0 / 60;
    // The margin absorbs the rounding of the summed steps: run(1.0 / 60) is one frame, and
    // run(0.35) is 21 frames, not 22.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        kite::Director::instance().step(dt);
    }
}

// The returned pointers own nothing. They hold while the tree keeps the labels, so search again
// after running past a label's removal.
std::vector<kite::Label*> HudFixture::labels(kite::Node* root) const {
    std::vector<kite::Node::Ptr> nodes;
    (root != nullptr ? root : scene.get())->collect(nodes);
    std::vector<kite::Label*> found;
    for (const auto& node : nodes) {
        if (auto* label = dynamic_cast<kite::Label*>(node.get())) {
            found.push_back(label);
        }
    }
    return found;
}

kite::Label* HudFixture::findLabel(const std::string& text, kite::Node* root) const {
    for (kite::Label* label : labels(root)) {
        // The whole text must match, trailing spaces included. Opacity plays no part, so a label
        // that has not faded in yet is found too.
        if (label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

int HudFixture::countLabels(const std::string& text, kite::Node* root) const {
    int n = 0;
    for (kite::Label* label : labels(root)) {
        n += label->getString() == text ? 1 : 0;
    }
    return n;
}

void HudFixture::post(const char* event, void* payload) {
    kite::EventDispatcher::instance().post(event, payload);
}

void HudFixture::touchDown(float metres, float style, long seed) {
    Jump* jump = game->get_jump();
    const JumpSite* site = game->get_jumpSite();
    const float x = 0.8f * site->landingEndX;
    jump->set_x(x);
    jump->set_y(site->calculateGroundY(x));
    jump->set_phase(3);
    jump->set_airState(1);
    // 60 degrees to the slope is a clean landing; a second of landing pose is no telemark.
    jump->set_flightAngle(site->calculateGroundAngle(x) + 30 - 60);
    jump->set_landingStartTime(game->get_time() - 1);
    // The distance is given by hand and need not agree with the x set above.
    jump->set_distance(metres);
    jump->set_style(style);
    game->set_lastDay(game->today());
    srand48(seed);
    post(GameEvents::EVENT_JUMP_TOUCHDOWN);
    jump->onJumpTouchdown();
}
