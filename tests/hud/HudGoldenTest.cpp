// The HUD rendered headless and compared with committed golden pictures.
//
// Tolerance: a pixel matches when each channel is within 8 of the golden one; at most 0.02 % of the
// pixels (177 of 1152 x 768) may miss. The HUD is small text on a plain ground: one style mark in
// the wrong colour changes about 340 pixels, which a looser share would let through.
// The pictures use the built art: after an art change, set VORLO_UPDATE_GOLDEN=1 to write new
// goldens instead (and look at them).
#include "HudFixture.h"
#include "engine/RenderFixture.h"

#include "app/GameEvents.h"
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "game/GameManager.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.0002;

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}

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

    // Draws the scene and compares it with tests/data/golden/<name>.png; a failing frame leaves a
    // picture of the differing pixels beside the shot.
    void expectMatchesGolden(const std::string& name) {
        const fs::path out = fs::path(VORLO_BINARY_DIR) / "test-output";
        fs::create_directories(out);
        const std::string shot = (out / (name + ".png")).string();
        const std::string golden = VORLO_TEST_DATA "/golden/" + name + ".png";
        kite::Director::instance().draw();
        ASSERT_TRUE(kite::Director::instance().saveScreenshot(shot));
        const char* update = std::getenv("VORLO_UPDATE_GOLDEN");
        if (update != nullptr && std::string(update) == "1") {
            fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
            GTEST_SKIP() << "golden written to " << golden;
        }
        SDL_Surface* got = loadRgba(shot);
        SDL_Surface* want = loadRgba(golden);
        ASSERT_NE(got, nullptr);
        ASSERT_NE(want, nullptr) << "no golden at " << golden << " (VORLO_UPDATE_GOLDEN=1 writes it)";
        ASSERT_EQ(got->w, want->w);
        ASSERT_EQ(got->h, want->h);
        SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, got->w, got->h, 32, SDL_PIXELFORMAT_RGBA32);
        size_t misses = 0;
        for (int y = 0; y < got->h; ++y) {
            for (int x = 0; x < got->w; ++x) {
                const SDL_Color a = pixelOf(got, x, y);
                const bool miss = !near(a, pixelOf(want, x, y), kChannelTolerance);
                misses += miss ? 1 : 0;
                uint8_t* d = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch + 4 * x;
                d[0] = miss ? 255 : a.r / 4;
                d[1] = miss ? 0 : a.g / 4;
                d[2] = miss ? 0 : a.b / 4;
                d[3] = 255;
            }
        }
        const size_t allowed = static_cast<size_t>(kMaxMissFraction * got->w * got->h);
        const fs::path diffPath = out / (name + "_diff.png");
        if (misses > allowed) {
            IMG_SavePNG(diff, diffPath.c_str());
        }
        EXPECT_LE(misses, allowed) << "pixels off by more than " << kChannelTolerance << "; see " << diffPath;
        for (SDL_Surface* s : {got, want, diff}) {
            SDL_FreeSurface(s);
        }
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
