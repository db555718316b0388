/*
 * Walks the manager through whole games: onGameReset starts one, onNextJump hands the turn on, and
 * the tests check whose turn it is, which events go out, and what reaches the tables, standings,
 * scores and store. Points and distances are put in by hand with set_points and set_distance
 * instead of being jumped. The player and round on turn decide which table cell matters, so
 * results are set before the onNextJump that closes that turn.
 */
#include "GameFixture.h"
#include "core/Scores.h"
#include "platform/GameEvents.h"
#include "scene/Jumper.h"
#include "wardrobe/WardrobeManager.h"

namespace {

using GameFlow = GameFixture;

// Equality and the stream operator below let EXPECT_EQ compare whole lists of turns and print them
// readably when they differ.
struct Turn {
    int player, round;
    bool operator==(const Turn&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Turn& t) {
    return os << "(" << t.player << ", " << t.round << ")";
}

TEST_F(GameFlow, ThreePlayersTwoRoundsJumpInTurn) {
    GameManager* g = gm();
    g->set_nrOfPlayers(3);
    g->set_nrOfRounds(2);
    EventLog log({GameEvents::EVENT_SHOW_NEXT_JUMP, GameEvents::EVENT_SHOW_NEXT_GAME});
    g->onGameReset();
    std::vector<Turn> turns;
    while (log.count(GameEvents::EVENT_SHOW_NEXT_GAME) == 0) {
        // Stops the loop if the game fails to end; six turns are due, so ten leaves some room.
        ASSERT_LT(turns.size(), 10u);
        turns.push_back({g->get_currentPlayer(), g->get_round()});
        g->onNextJump();
    }
    EXPECT_EQ(turns, (std::vector<Turn>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    // The reset posts the first of the six and the moves between turns the other five. The sixth
    // onNextJump ends the game instead.
    EXPECT_EQ(log.count(GameEvents::EVENT_SHOW_NEXT_JUMP), 6u);
    EXPECT_EQ(log.posted.back(), GameEvents::EVENT_SHOW_NEXT_GAME);
    // Rounds count from 0, so after the last jump the round stands one past the final index.
    EXPECT_EQ(g->get_round(), 2);
}

TEST_F(GameFlow, ResetStartsAFreshGameWithTheFirstPlayer) {
    GameManager* g = gm();
    g->gameManagerInit();
    g->set_nrOfPlayers(4);
    g->set_dresses(0, 7);
    g->set_dresses(1, 5);
    // Player 3, round 9 is the last cell of the 4 by 10 table, so a reset that clears just the
    // part in use would be caught. The log is made after these calls to hold the reset's events
    // alone.
    g->set_points(3, 9, 55);
    g->set_distance(2, 4, 130);
    g->set_valid(1, 1, true);
    g->set_swipe({20, 30});
    g->onTick(2.5f);
    EventLog log(
        {GameEvents::EVENT_SHOW_NEXT_JUMP, GameEvents::EVENT_JUMP_IDLE, GameEvents::EVENT_HIDE_STANDINGS});
    g->onGameReset();
    EXPECT_EQ(g->get_currentPlayer(), 0);
    EXPECT_EQ(g->get_round(), 0);
    EXPECT_FLOAT_EQ(g->get_time(), 0);
    EXPECT_FLOAT_EQ(g->get_points(3, 9), 0);
    EXPECT_FLOAT_EQ(g->get_distance(2, 4), 0);
    EXPECT_FALSE(g->get_valid(1, 1));
    EXPECT_EQ(g->get_swipe(), (kite::Vec2{0, 0}));
    EXPECT_EQ(log.posted,
              (std::vector<std::string>{GameEvents::EVENT_SHOW_NEXT_JUMP, GameEvents::EVENT_JUMP_IDLE,
                                        GameEvents::EVENT_HIDE_STANDINGS}));
    // The figure wears the suit of the player on turn.
    const Outfit suit7 = WardrobeManager::getInstance()->outfits(ITEM_SUIT_FERRARI_POLKA);
    EXPECT_EQ(g->get_jumper()->get_layerColor(0), suit7.layerColors[0]);
    // Moves on to player 1, dressed differently above, so the figure has to change its look
    // between turns as well as at the reset.
    g->onNextJump();
    const Outfit suit5 = WardrobeManager::getInstance()->outfits(ITEM_SUIT_PINK_DELIGHT);
    EXPECT_EQ(g->get_jumper()->get_layerName(5), suit5.layerNames[5]);
}

// Both tournament modes post EVENT_SHOW_TOURNAMENT for the reset and again for the next jump, and
// no EVENT_SHOW_NEXT_JUMP. The turn stays at player 0, round 0, even with three players set.
TEST_F(GameFlow, TournamentJumpsAreAlwaysTheFirstPlayers) {
    GameManager* g = gm();
    g->set_nrOfPlayers(3);
    for (int mode : {1, 2}) {
        g->set_gameMode(mode);
        EventLog log({GameEvents::EVENT_SHOW_TOURNAMENT, GameEvents::EVENT_SHOW_NEXT_JUMP});
        g->onGameReset();
        g->onNextJump();
        EXPECT_EQ(g->get_currentPlayer(), 0);
        EXPECT_EQ(g->get_round(), 0);
        EXPECT_EQ(log.posted, (std::vector<std::string>{GameEvents::EVENT_SHOW_TOURNAMENT,
                                                        GameEvents::EVENT_SHOW_TOURNAMENT}));
    }
}

TEST_F(GameFlow, ClassicGamesJumpOnTheChosenHillAndTournamentsOnXl) {
    GameManager* g = gm();
    g->gameManagerInit();
    g->set_classicHill(JUMP_SITE_M);
    struct Case {
        int mode;
        jumpSiteType_Def hill;
    };
    // The hill is read after a reset in the new mode. The closing return to mode 0 shows that the
    // chosen hill outlives the tournaments played in between.
    for (const Case& c :
         {Case{0, JUMP_SITE_M}, Case{1, JUMP_SITE_XL}, Case{2, JUMP_SITE_XL}, Case{0, JUMP_SITE_M}}) {
        SCOPED_TRACE(c.mode);
        g->set_gameMode(c.mode);
        g->onGameReset();
        EXPECT_EQ(g->get_hill(), c.hill);
        EXPECT_EQ(g->get_jumpSite()->type, c.hill);
        EXPECT_EQ(g->get_record().hill, c.hill);
    }
}

// The game is played to its end with 100 points, so the missing score comes from the hill and not
// from an unfinished game.
TEST_F(GameFlow, AOnePlayerGameOffTheXlHillKeepsNoDayScore) {
    GameManager* g = gm();
    g->set_lastDay(kToday);
    g->set_nrOfRounds(1);
    g->set_classicHill(JUMP_SITE_L);
    g->onGameReset();
    g->set_points(0, 0, 100);
    g->onNextJump();
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(1, kToday), Scores::kNoScore);
}

TEST_F(GameFlow, EndOfAOnePlayerGameIsScored) {
    GameManager* g = gm();
    g->set_lastDay(kToday);
    g->set_nrOfRounds(2);
    g->onGameReset();
    g->set_points(0, 0, 100);
    g->onNextJump();
    g->set_points(0, 1, 110);
    g->onNextJump();
    // A two-round game is scored under two lengths: length 1 gets the 110 of a single round,
    // length 2 the sum 100 + 110 = 210.
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(1, kToday), 110);
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(2, kToday), 210);
    // And saved with the rest.
    EXPECT_EQ(kite::Settings::instance().getString("STORED_SCORES_2"),
              std::to_string(kToday) + ":210.000000;");
}

TEST_F(GameFlow, StandingsRows) {
    GameManager* g = gm();
    g->set_nrOfPlayers(3);
    g->set_nrOfRounds(2);
    g->onGameReset();
    // Round 0 done by all three; the first player is up in round 1.
    const float points[3] = {100, 130, 90};
    // Three calls to onNextJump bring the turn back to player 0 and raise the round to 1, which
    // the two assertions below make sure of before the rows are compared.
    for (int p = 0; p < 3; ++p) {
        g->set_points(p, 0, points[p]);
        g->set_distance(p, 0, 150 + 10.0f * p);
        g->onNextJump();
    }
    ASSERT_EQ(g->get_round(), 1);
    ASSERT_EQ(g->get_currentPlayer(), 0);

    struct Row {
        int player;
        float total, points, distance;
        bool current;
    };
    auto rows = [](const std::vector<StandingsRow>& jumpers) {
        std::vector<Row> out;
        for (const StandingsRow& j : jumpers) {
            out.push_back({j.get_playerIndex(), j.get_totalPoints(), j.get_roundPoints(),
                           j.get_roundDistance(), j.get_isCurrent()});
        }
        return out;
    };
    auto expectRows = [](const std::vector<Row>& got, const std::vector<Row>& want, const char* what) {
        // A failed ASSERT leaves this lambda but not the test, so lists of different length are
        // not indexed past their end and the later comparisons still run.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].player, want[i].player) << what << " row " << i;
            EXPECT_FLOAT_EQ(got[i].total, want[i].total) << what << " row " << i;
            EXPECT_FLOAT_EQ(got[i].points, want[i].points) << what << " row " << i;
            EXPECT_FLOAT_EQ(got[i].distance, want[i].distance) << what << " row " << i;
            EXPECT_EQ(got[i].current, want[i].current) << what << " row " << i;
        }
    };
    // Just after the round: rows show round 0.
    expectRows(rows(g->getJumpers(0)),
               {{0, 100, 100, 150, true}, {1, 130, 130, 160, false}, {2, 90, 90, 170, false}},
               "player order");
    // With -1 the rows are sorted by falling total, so player 1 with 130 moves ahead of player 0
    // with 100.
    expectRows(rows(g->getJumpers(-1)),
               {{1, 130, 130, 160, false}, {0, 100, 100, 150, true}, {2, 90, 90, 170, false}}, "by total");

    // Once the second player is up, the rows show the round under way.
    g->set_points(0, 1, 50);
    g->set_distance(0, 1, 120);
    g->onNextJump();
    // Player 0 now leads with 100 + 50 = 150. Totals still include round 0, while points and
    // distance belong to round 1, so those who have yet to jump show 0 there.
    expectRows(rows(g->getJumpers(-1)),
               {{0, 150, 50, 120, false}, {1, 130, 0, 0, true}, {2, 90, 0, 0, false}}, "second round");
}

TEST_F(GameFlow, TablesIgnoreIndexesOutsideThemselves) {
    GameManager* g = gm();
    g->set_points(0, 10, 99);
    g->set_points(4, 0, 99);
    g->set_distance(-1, 0, 99);
    g->set_valid(0, 10, true);
    EXPECT_FLOAT_EQ(g->get_points(0, 10), 0);
    EXPECT_FLOAT_EQ(g->get_points(4, 0), 0);
    EXPECT_FLOAT_EQ(g->get_distance(-1, 0), 0);
    EXPECT_FALSE(g->get_valid(0, 10));
    // Catches an outside write that lands in another cell: in a flat table with ten rounds to a
    // player, (0, 10) would be the place of (1, 0).
    for (int p = 0; p < 4; ++p) {
        for (int r = 0; r < 10; ++r) {
            EXPECT_FLOAT_EQ(g->get_points(p, r), 0);
        }
    }
}

TEST_F(GameFlow, ReplayRecordingStopsAfterSixtySecondsOfPlay) {
    GameManager* g = gm();
    // The play clock runs in steps of 1/60 s, a few a frame at most.
    const auto play = [g](int frames) {
        for (int i = 0; i < frames; ++i) {
            g->onTick(1.0f / 60);
        }
    };
    play(300);
    g->set_enableReplays(true);
    EXPECT_TRUE(g->get_recording());
    // 300 steps of 1/60 s make 5 s. The step has no exact float value, hence the tolerance.
    EXPECT_NEAR(g->get_recordingStartTime(), 5, 1e-3);
    // 3599 steps are just under 60 s of recording; two more make 3601 and pass the limit.
    play(60 * 60 - 1);
    EXPECT_TRUE(g->get_recording()); // within the limit
    play(2);
    EXPECT_FALSE(g->get_recording());
    // Reaching the limit ends the recording but leaves the setting on, so setting it to true again
    // starts a new recording. Setting it to false ends both.
    EXPECT_TRUE(g->get_enableReplays());

    g->set_enableReplays(true);
    EXPECT_TRUE(g->get_recording());
    g->set_enableReplays(false);
    EXPECT_FALSE(g->get_recording());
    EXPECT_FALSE(g->get_enableReplays());
}

TEST_F(GameFlow, EveryNextJumpSaves) {
    GameManager* g = gm();
    g->set_nrOfPlayers(2);
    g->onNextJump();
    EXPECT_FALSE(kite::Settings::instance().isDirty());
    // A second store opened on the same folder reads the file itself, so the value cannot come
    // from the shared instance's memory.
    kite::Settings onDisk;
    onDisk.open(folder.string());
    EXPECT_EQ(onDisk.getInt("STORED_NR_OF_PLAYERS"), 2);
}

} // namespace
