// The pages and the HUD in flight at three window shapes (wide 16:9, the design's 3:2, narrow 3:4),
// compared with committed golden pictures. Each page is drawn twice: shown in a window of that size,
// and shown in the default window that is then resized to it; both must give the same picture, so a
// page laid out again after a resize is the page that a window of that size opens with.
//
// Tolerance as the other page goldens: each channel within 8, at most 0.02 % of the pixels amiss.
// After an art or layout change, VORLO_UPDATE_GOLDEN=1 writes new goldens (look at them).
#include "MenuFixture.h"

#include "engine/Director.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"

#include <cstdlib>

namespace ev = GameEvents;

namespace {
constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.0002;
constexpr long kSeed = 7;

struct Shape {
    const char* name;
    int width;
    int height;
};
const Shape kShapes[] = {{"wide", 640, 360}, {"design", 600, 400}, {"narrow", 450, 600}};

struct PageCase {
    const char* name;
    navigationPages page;
};
const PageCase kPages[] = {{"main", pageMain},
                           {"classic", pageClassic},
                           {"new_jump", pageNextJump},
                           {"wardrobe", pageWardrobe},
                           {"tournaments", pageTournaments}};
} // namespace

class WindowSizesGolden : public MenuFixture, public ::testing::WithParamInterface<Shape> {
protected:
    void resize() {
        const Shape& shape = GetParam();
        kite::Director::instance().setView(kite::View::createHeadless(shape.width, shape.height));
        run(1.0 / 60);
    }
    void showPage(navigationPages page) {
        if (page == pageNextJump) {
            game->set_nrOfPlayers(2);
            nav->callbackStartGame(nullptr);
        } else {
            nav->onShowNavigation(page, false, false);
        }
    }
    std::string golden(const char* what) const {
        return std::string("window_") + GetParam().name + "_" + what;
    }
};

TEST_P(WindowSizesGolden, PagesShownAtTheSizeAndResizedToIt) {
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.name);
        resize();
        // The heads glance at moments drawn from the shared stream: the same draws for both builds.
        srand48(kSeed);
        showPage(c.page);
        // As long after the page came up as below, where the resize takes a frame.
        run(1.0 / 60);
        // The new-jump page's "TAP TO CONTINUE" shows from 2.3 s on; every other text is still.
        run(c.page == pageNextJump ? 3 : 0.5);
        expectMatchesGolden(golden(c.name), kChannelTolerance, kMaxMissFraction);

        kite::Director::instance().setView(kite::View::createHeadless(1152, 768));
        run(1.0 / 60);
        nav->callbackMainMenu(nullptr);
        showPage(c.page);
        srand48(kSeed);
        resize();
        run(c.page == pageNextJump ? 3 : 0.5);
        EXPECT_FLOAT_EQ(nav->_width, kite::Director::instance().getVisibleSize().width);
        expectMatchesGolden(golden(c.name), kChannelTolerance, kMaxMissFraction);
        nav->callbackMainMenu(nullptr);
        kite::Director::instance().setView(kite::View::createHeadless(1152, 768));
        run(1.0 / 60);
    }
}

TEST_P(WindowSizesGolden, TheHudInFlightResizedMidJump) {
    show(pageClassic);
    nav->callbackStartGame(nullptr);
    tap(15, 300);
    tap(240, 160);
    run(5.65);
    kite::EventDispatcher::instance().touchBegan({240, 160});
    run(0.5);
    resize();
    run(1);
    expectMatchesGolden(golden("hud_flight"), kChannelTolerance, kMaxMissFraction);
    kite::EventDispatcher::instance().touchEnded({240, 160});
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowSizesGolden, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });
