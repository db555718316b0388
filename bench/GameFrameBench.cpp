// Frame cost of the real game in mid-flight (scene, figure, HUD, game logic, drawing and
// presenting) at the window size 1152 x 768, headless with SDL's software renderer, against the
// cost of only clearing and presenting that surface. Prints both, their ratio and the draw calls
// of a flight frame.
#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "jump/Jump.h"
#include "render/RenderView.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace kite;
using Clock = std::chrono::steady_clock;

namespace {
constexpr double kDt = 1.0 / 60;
constexpr int kBatches = 8;
constexpr int kFlightFrames = 60;

void step() {
    Director::instance().step(kDt);
}

Jump* jump() {
    return GameManager::getInstance()->get_jump();
}

// Runs frames until the jump reaches a phase (or gives up after a minute of game time).
void runUntilPhase(int phase) {
    for (int i = 0; i < 3600 && jump()->get_phase() != phase; ++i) {
        step();
    }
}

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
} // namespace

int main() {
    const std::string data = (std::filesystem::temp_directory_path() / "vorlo-game-frame-bench").string();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Files::setAssetDir(VORLO_ASSET_DIR);
    Files::setWritableDir(data);
    Settings::instance().open(data);

    Director& director = Director::instance();
    director.setView(View::createHeadless(1152, 768));
    auto* view = dynamic_cast<RenderView*>(director.getView());
    view->setDrawOnDemand(true);
    ::AppDelegate app;
    app.onLaunched();
    for (int i = 0; i < 10; ++i) {
        step();
    }

    EventDispatcher& input = EventDispatcher::instance();
    const Vec2 finger{240, 160};
    double gameSeconds = 0;
    int drawCalls = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        GameManager::getInstance()->set_energy(4000);
        runUntilPhase(0);
        input.touchBegan(finger);
        input.touchEnded(finger);
        // Take off with the finger held down, then time the flight frames.
        runUntilPhase(1);
        for (int i = 0; i < 330 && jump()->get_phase() == 1; ++i) {
            step();
        }
        input.touchBegan(finger);
        runUntilPhase(2);
        for (int i = 0; i < 20; ++i) {
            step();
        }
        // Only the timed frames are drawn; the rest of the jump merely gets there.
        view->setDrawOnDemand(false);
        const auto start = Clock::now();
        for (int i = 0; i < kFlightFrames; ++i) {
            step();
        }
        gameSeconds += secondsOf(Clock::now() - start);
        drawCalls = view->getContext().getDrawCalls();
        view->setDrawOnDemand(true);
        input.touchEnded(finger);
        runUntilPhase(5);
        for (int i = 0; i < 30; ++i) {
            step();
        }
        input.touchBegan(finger);
        input.touchEnded(finger);
    }

    RenderContext& ctx = view->getContext();
    const auto start = Clock::now();
    for (int i = 0; i < kBatches * kFlightFrames; ++i) {
        ctx.beginFrame(director.getPointScale(), 1152, 768);
        ctx.clear({0, 0, 0, 255});
        view->present();
    }
    const double clearSeconds = secondsOf(Clock::now() - start);

    const double frames = kBatches * kFlightFrames;
    const double gameMs = 1000 * gameSeconds / frames;
    const double clearMs = 1000 * clearSeconds / frames;
    std::printf("game frame in flight:  %.3f ms\n", gameMs);
    std::printf("clear and present:     %.3f ms\n", clearMs);
    std::printf("ratio:                 %.2f\n", gameMs / clearMs);
    std::printf("draw calls per frame:  %d\n", drawCalls);
    GameManager::getInstance()->saveSettings();
    std::filesystem::remove_all(data);
    return 0;
}
