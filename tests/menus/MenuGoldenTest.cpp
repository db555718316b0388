// The pages rendered headless and compared with committed golden pictures.
//
// Tolerance: a pixel matches when each channel is within 8 of the golden one; at most 0.02 % of the
// pixels (177 of 1152 x 768) may miss. A digit of the classic page's choice rows in the wrong colour
// changes some 500 pixels, a standings figure off by one tenth some 200, which a looser share would
// let through. Each page is taken at a moment when none of its texts is blinking or fading.
// The pictures use the built art: after an art change, set VORLO_UPDATE_GOLDEN=1 to write new
// goldens instead (and look at them).
#include "MenuFixture.h"

#include "game/GameManager.h"
#include "platform/GameEvents.h"
#include "platform/MyGameBridge.h"

#include <cstring>

namespace ev = GameEvents;

namespace {
constexpr int kChannelTolerance = 8;
constexpr double kMaxMissFraction = 0.0002;
} // namespace

class MenuGolden : public MenuFixture {
protected:
    void TearDown() override {
        for (GCScore& score : MyGameBridge::shared()->data.scores) {
            score = GCScore{};
        }
        MenuFixture::TearDown();
    }
    void expectGolden(const std::string& name) {
        expectMatchesGolden(name, kChannelTolerance, kMaxMissFraction);
    }

    // A hot-seat game of three players over five rounds, in round 3 before player 2's jump.
    void playThreeOfFiveRounds() {
        game->set_nrOfPlayers(3);
        game->set_nrOfRounds(5);
        nav->callbackStartGame(nullptr);
        const float points[3][3] = {{118.5f, 121.0f, 0}, {131.2f, 99.4f, 0}, {87.0f, 140.6f, 0}};
        for (int p = 0; p < 3; ++p) {
            for (int r = 0; r < 3; ++r) {
                game->set_points(p, r, points[p][r]);
            }
        }
        game->set_points(0, 2, 125.5f);
        game->set_round(2);
        game->set_currentPlayer(1);
    }
};

TEST_F(MenuGolden, SplashAfterItsFadeIns) {
    post(ev::EVENT_SHOW_SPLASH_SCREEN);
    // "TAP TO START" first blinks 3 s after the page came up and is fully shown from 3.6 s.
    run(4);
    expectGolden("page_splash");
}

TEST_F(MenuGolden, MainPage) {
    post(ev::EVENT_SHOW_MAIN_PAGE);
    run(0.5);
    expectGolden("page_main");
}

TEST_F(MenuGolden, ClassicPageWithThreePlayersAndFiveRounds) {
    game->set_nrOfPlayers(3);
    game->set_nrOfRounds(5);
    post(ev::EVENT_SHOW_CLASSIC);
    run(0.5);
    expectGolden("page_classic");
}

TEST_F(MenuGolden, NewJumpPageInTheThirdRound) {
    playThreeOfFiveRounds();
    post(ev::EVENT_SHOW_NEXT_JUMP);
    // "TAP TO CONTINUE" is shown from 2.3 s to 5.3 s.
    run(3);
    expectGolden("page_new_jump");
}

TEST_F(MenuGolden, FinalStandings) {
    playThreeOfFiveRounds();
    post(ev::EVENT_SHOW_NEXT_GAME);
    run(0.5);
    expectGolden("page_final_standings");
}

// The widest table: every round's distance and points, a fall in red, named and unnamed players,
// two winners on the same total.
TEST_F(MenuGolden, FinalStandingsOfFourPlayersOverTenRounds) {
    game->set_nrOfPlayers(4);
    game->set_nrOfRounds(10);
    game->set_playerName(0, "Ann-Katrin");
    game->set_playerName(2, "WWWWWWWWWWWW");
    nav->callbackStartGame(nullptr);
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 10; ++r) {
            game->set_distance(p, r, 180.0f + 7.5f * static_cast<float>(p) + 3.1f * static_cast<float>(r));
            game->set_points(p, r, 100.0f + 2.5f * static_cast<float>(p) + static_cast<float>(r));
            game->set_valid(p, r, !(p == 1 && r == 4));
        }
    }
    game->set_points(3, 9, 81.5f);
    game->set_points(2, 9, 104.0f);
    game->set_round(10);
    post(ev::EVENT_SHOW_NEXT_GAME);
    run(0.5);
    expectGolden("page_final_standings_ten_rounds");
}

TEST_F(MenuGolden, StatisticsWithTwoLeaderboardsFetched) {
    GCScore distance;
    distance.rank = 12;
    std::strcpy(distance.formattedValue, "231.40 m");
    distance.isSet = true;
    MyGameBridge::shared()->data.scores[GameCenterData::LONGEST_JUMP] = distance;
    GCScore twoRounds = distance;
    twoRounds.rank = 1408;
    std::strcpy(twoRounds.formattedValue, "254.9");
    MyGameBridge::shared()->data.scores[GameCenterData::BEST_TWO_ROUNDS] = twoRounds;
    post(ev::EVENT_SHOW_STATISTICS);
    run(0.5);
    expectGolden("page_statistics");
}

TEST_F(MenuGolden, Credits) {
    post(ev::EVENT_SHOW_ABOUT);
    run(0.5);
    expectGolden("page_credits");
}

TEST_F(MenuGolden, WhatsNew) {
    post(ev::EVENT_SHOW_WHATS_NEW);
    run(0.5);
    expectGolden("page_whats_new");
}
