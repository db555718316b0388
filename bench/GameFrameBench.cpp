// Frame cost of the real game in mid-flight (scene, figure, HUD, game logic, drawing and
// presenting) at the window size 1152 x 768, headless with SDL's software renderer, against the
// cost of only clearing and presenting that surface, and against the frame's fill floor: the
// pixels it covers times the cost of a plain source-over loop over a screen-sized picture,
// measured in the same run. Prints the figures, the ratios and the draw calls of a flight frame;
// then the same for a frame of the main page and of the wardrobe page shown over the game.
#include "FillFloor.h"
#include "app/AppDelegate.h"
#include "core/Jump.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "render/RenderView.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace kite;
using Clock = std::chrono::steady_clock;

namespace {
constexpr double kDt = 1.0 / 60;
constexpr int kBatches = 8;
constexpr int kFlightFrames = 60;
constexpr int kPageFrames = 120;

void step() {
    Director::instance().step(kDt);
}

Jump* jump() {
    return GameManager::getInstance()->get_jump();
}

// Runs frames until the jump reaches a phase; a bench that never gets there would time the wrong
// picture, so it stops instead.
void runUntilPhase(int phase) {
    for (int i = 0; i < 3600 && jump()->get_phase() != phase; ++i) {
        step();
    }
    if (jump()->get_phase() != phase) {
        std::fprintf(stderr, "the jump never reached phase %d\n", phase);
        std::exit(1);
    }
}

double secondsOf(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A tap of the finger, then a few frames for what it brings up.
void tap(Vec2 at) {
    EventDispatcher::instance().touchBegan(at);
    EventDispatcher::instance().touchEnded(at);
    for (int i = 0; i < 10; ++i) {
        step();
    }
}

// Milliseconds a frame of a page (its timed effects, the paused game below, drawing and presenting)
// and the page's draw calls a frame.
struct PageFrame {
    double ms;
    int drawCalls;
};

PageFrame timePage(RenderView* view, const char* showEvent) {
    EventDispatcher::instance().post(showEvent);
    for (int i = 0; i < 10; ++i) {
        step();
    }
    view->setDrawOnDemand(false);
    const auto start = Clock::now();
    for (int i = 0; i < kPageFrames; ++i) {
        step();
    }
    const double seconds = secondsOf(Clock::now() - start);
    const int drawCalls = view->getContext().getDrawCalls();
    view->setDrawOnDemand(true);
    return {1000 * seconds / kPageFrames, drawCalls};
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

    // Through the pages to the hill as a player goes: the splash, the main page's single and hot
    // seat, the classic page's JUMP with one player and ten rounds (one for each timed jump), the
    // new-jump page's tap to continue.
    const Vec2 continueTap{100, 250};
    GameManager::getInstance()->set_nrOfPlayers(1);
    GameManager::getInstance()->set_nrOfRounds(10);
    tap({240, 160});
    tap({240, 198});
    tap({240, 160});
    tap(continueTap);

    EventDispatcher& input = EventDispatcher::instance();
    const Vec2 finger{240, 160};
    double gameSeconds = 0;
    int drawCalls = 0;
    double coveredPixels = 0;
    double skippedPixels = 0;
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
            coveredPixels += view->getContext().getCoveredPixels();
            skippedPixels += view->getContext().getSkippedPixels();
        }
        gameSeconds += secondsOf(Clock::now() - start);
        if (jump()->get_phase() != 2) {
            std::fprintf(stderr, "the timed frames were not all in flight\n");
            return 1;
        }
        drawCalls = view->getContext().getDrawCalls();
        view->setDrawOnDemand(true);
        input.touchEnded(finger);
        runUntilPhase(5);
        for (int i = 0; i < 30; ++i) {
            step();
        }
        // The tap that ends the jump brings up the next new-jump page.
        tap(finger);
        tap(continueTap);
    }

    RenderContext& ctx = view->getContext();
    const auto start = Clock::now();
    for (int i = 0; i < kBatches * kFlightFrames; ++i) {
        ctx.beginFrame(director.getPointScale(), 1152, 768);
        ctx.clear({0, 0, 0, 255});
        ctx.flush();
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
    const double nsPerPixel = FillFloor::sourceOverNsPerPixel();
    const double covered = coveredPixels / frames;
    const double floorMs = covered * nsPerPixel / 1e6;
    std::printf("covered pixels:        %.0f a frame (%.2f screens)\n", covered, covered / (1152.0 * 768));
    // Fully transparent parts of images' rows are covered but left alone; the floor counts them.
    const double skipped = skippedPixels / frames;
    std::printf("  of them left alone:  %.0f (fully transparent parts of images' rows)\n", skipped);
    std::printf("fastest loop:          %.3f ns a pixel\n", nsPerPixel);
    std::printf("fill floor:            %.3f ms (%.3f ms for the pixels not left alone)\n", floorMs,
                (covered - skipped) * nsPerPixel / 1e6);
    std::printf("ratio to the floor:    %.1f (aim <= 5; %.1f to the floor of the pixels not left alone)\n",
                gameMs / floorMs, gameMs / ((covered - skipped) * nsPerPixel / 1e6));
    std::printf("figure: game frame in flight, %d band%s; %.3f; %.3f; ms; %s\n", ctx.getBandCount(),
                ctx.getBandCount() > 1 ? "s" : "", gameMs, floorMs,
                ctx.getBandCount() == 1 ? "<= 2" : "<= 0.8");
    const struct {
        const char* name;
        const char* event;
    } pages[] = {{"main page", GameEvents::EVENT_SHOW_MAIN_PAGE},
                 {"wardrobe page", GameEvents::EVENT_SHOW_WARDROBE}};
    for (const auto& page : pages) {
        const PageFrame frame = timePage(view, page.event);
        std::printf("%-14s frame:   %.3f ms, ratio to clear and present %.2f, %d draw calls\n", page.name,
                    frame.ms, frame.ms / clearMs, frame.drawCalls);
    }
    GameManager::getInstance()->saveSettings();
    std::filesystem::remove_all(data);
    return 0;
}
