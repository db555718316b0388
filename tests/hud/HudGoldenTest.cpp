// The HUD rendered headless and compared with committed golden pictures.
//
// Tolerance: a pixel matches when each channel is within 8 of the golden one; at most 0.02 % of the
// pixels (177 of 1152 x 768) may miss. The HUD is small text on a plain ground: one style mark in
// the wrong colour changes about 340 pixels, which a looser share would let through.
// The pictures use the built art: after an art change, set VORLO_UPDATE_GOLDEN=1 to write new
// goldens instead (and look at them).
#include "HudFixture.h"
#include "engine/RenderFixture.h"

#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "support/GoldenImage.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {
constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.0002;
} // namespace

class HudGolden : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The sky's pale blue stands in for the hill, so that every text and bar shows.
        scene->addChild(kite::ColorLayer::create({172, 224, 249, 255}), -10);
        game->set_firstGame(false);
        game->set_nrOfPlayers(1);
        game->set_nrOfRounds(2);
    }

    // Draws the scene and compares it with tests/data/golden/<name>.png.
    void expectMatchesGolden(const std::string& name) {
        const fs::path out = fs::path(VORLO_BINARY_DIR) / "test-output";
        fs::create_directories(out);
        const std::string shot = (out / (name + ".png")).string();
        ASSERT_TRUE(kite::Director::instance().saveScreenshot(shot));
        ::expectMatchesGolden(shot, name, kChannelTolerance, kMaxMissFraction);
    }
};

// After a landing in the second round of a one-player game: the energy bar, the experience line,
// the distance, the player and round, the five marks (the dropped two in red), round and total.
TEST_F(HudGolden, StandingsAfterALanding) {
    game->set_round(1);
    game->set_points(0, 0, 131.5f);
    post(GameEvents::EVENT_SHOW_PLAYER_AND_ROUND);
    run(2);
    touchDown(212.5f, 2.0f);
    post(GameEvents::EVENT_UPDATE_DISTANCE);
    // "TAP TO CONTINUE" is shown from 3.4 s to 6.4 s after the standings.
    run(4);
    expectMatchesGolden("hud_standings");
}

// A notification over the HUD waiting for the next jump, fully shown.
TEST_F(HudGolden, Notification) {
    post(GameEvents::EVENT_SHOW_PLAYER_AND_ROUND);
    hud->showNotification(" NOT ENOUGH ENERGY. WAIT OR TAP ENERGY BAR TO REFILL.", 0.6f);
    hud->showNotification("WELL DONE, NEW ITEM AVAILABLE !!!\nCHECK THE WARDROBE ...", 0.4f);
    run(2);
    expectMatchesGolden("hud_notification");
}
