// Frame cost of 1000 atlas sprites and 20 labels drawn through the scene graph, headless at
// 1152 x 768, against their fill floor: the pixels the frame covers times the cost of a plain
// source-over loop over a screen-sized picture, measured in the same run. Prints both figures and
// their ratio (aim: at most 1.5).
#include "FillFloor.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "render/RenderView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kite;

namespace {
constexpr int kSprites = 1000;
constexpr int kLabels = 20;
constexpr int kFramesPerBatch = 20;
// With 20 frames a batch, 7 batches time 140 frames; an odd number of batches leaves one middle
// value for the median.
constexpr int kBatches = 7;

// Sprites take these eight names in turn, 125 sprites to a name. main looks each one up in the
// atlas before the scene is built.
const char* const kFrameNames[] = {"menu_exit.png",      "menu_info.png",        "menu_tournaments.png",
                                   "menu_share.png",     "menu_wardrobe.png",    "head_rookie_front_look.png",
                                   "tutorial_arrow.png", "menu_circle_white.png"};

// Scatters the sprites over the screen, every other one turned, a few tinted or faded.
void buildScene(Scene& scene) {
    // A fixed seed gives the same sequence of numbers on every run, so that runs draw a comparable
    // scene.
    uint32_t seed = 12345;
    // Returns 0 to range - 1; range must be positive. The generator wraps modulo 2^32, where its
    // lowest bits repeat after short cycles, so the shift drops eight of them before the remainder
    // is taken.
    auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kSprites; ++i) {
        auto s = Sprite::createWithFrameName(kFrameNames[i % std::size(kFrameNames)]);
        s->setPosition(static_cast<float>(next(480)), static_cast<float>(next(320)));
        // Odd sprites draw one number more than even ones. Adding or removing a call to next
        // shifts the numbers of everything after it and so changes the scene being measured.
        if (i % 2 == 1) {
            s->setRotation(static_cast<float>(next(360)));
        }
        if (i % 7 == 0) {
            s->setColor({255, 200, 120});
            s->setOpacity(180);
        }
        scene.addChild(s, next(5));
    }
    for (int i = 0; i < kLabels; ++i) {
        char text[64];
        std::snprintf(text, sizeof text, "PLAYER %d  %d.%d M  %d \xC2\xA9", i + 1, 100 + i, i % 10, 50 * i);
        auto label = Label::create(text, i % 2 == 0 ? "Dosis-Bold.otf" : "Dosis-Regular.otf", 12);
        label->setColor({34, 34, 34});
        // Four columns, 120 apart, and five rows, 60 apart: i = 7 lands at x = 60 + 3 * 120 = 420,
        // y = 20 + 1 * 60 = 80.
        label->setPosition(static_cast<float>(60 + (i % 4) * 120), static_cast<float>(20 + (i / 4) * 60));
        scene.addChild(label, 10);
    }
}

// Averages each batch of frames, sorts the averages and returns the middle one (index 3 of 7), so
// a batch slowed by other work on the machine hardly moves the result.
template <typename Fn> double medianFrameMs(Fn frame) {
    std::vector<double> batches;
    for (int b = 0; b < kBatches; ++b) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerBatch; ++i) {
            frame();
        }
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        batches.push_back(spent.count() / kFramesPerBatch);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}
} // namespace

int main() {
    const char* env = std::getenv("VORLO_ASSETS");
    Files::setAssetDir(env != nullptr ? env : VORLO_ASSET_DIR);
    Director& director = Director::instance();
    director.setView(View::createHeadless(1152, 768));
    director.setDesignResolution({480, 320});
    // 1152 / 480 and 768 / 320 are both 2.4; a change to the view or the design size has to keep
    // the three in agreement.
    director.setContentScaleFactor(2.4f);
    if (!SpriteFrameCache::instance().loadAtlas("sprites_0-hd.plist")) {
        std::fprintf(stderr, "no atlas in %s (build the assets target first)\n", Files::assetDir().c_str());
        return 1;
    }
    for (const char* name : kFrameNames) {
        if (!SpriteFrameCache::instance().has(name)) {
            std::fprintf(stderr, "the atlas has no frame %s\n", name);
            return 1;
        }
    }
    auto scene = Scene::create();
    buildScene(*scene);
    director.runWithScene(scene);

    auto* view = dynamic_cast<RenderView*>(director.getView());
    RenderContext& ctx = view->getContext();
    // Each frame advances the scene by a fixed 1/60 s, however long the drawing really took.
    auto sceneFrame = [&] { director.step(1.0 / 60); };
    // Warm up (label pictures, steady images, caches).
    sceneFrame();
    sceneFrame();
    const double sceneMs = medianFrameMs(sceneFrame);
    // The counters are read right after the timed frames and before the floor is measured; they
    // are reported as figures of one frame.
    const int calls = ctx.getDrawCalls();
    const double covered = ctx.getCoveredPixels();
    const double skipped = ctx.getSkippedPixels();
    const double nsPerPixel = FillFloor::sourceOverNsPerPixel();
    // Pixels times nanoseconds, divided by 1e6, gives milliseconds: one full screen is 884736
    // pixels, so at 1 ns each its floor is about 0.885 ms. Skipped pixels stay in the covered
    // count.
    const double floorMs = covered * nsPerPixel / 1e6;
    std::printf("scene graph: %d sprites + %d labels: %.3f ms/frame (%d draw calls)\n", kSprites, kLabels,
                sceneMs, calls);
    std::printf("covered pixels: %.0f a frame (%.2f screens), %.0f of them left alone (transparent)\n",
                covered, covered / (1152.0 * 768), skipped);
    std::printf("fill floor: %.3f ms/frame (%.3f ns a pixel)\n", floorMs, nsPerPixel);
    std::printf("ratio scene/floor: %.2f (aim <= 1.5)\n", sceneMs / floorMs);
    std::printf("figure: 1000 sprites and 20 labels, %d band%s; %.3f; %.3f; ms; <= 1.5\n", ctx.getBandCount(),
                ctx.getBandCount() > 1 ? "s" : "", sceneMs, floorMs);
    director.reset();
    return 0;
}
