// A hot-seat game in progress kept between runs: its text, what a damaged one gives, and the game
// manager taking it up again at the right turn.
#include "game/SavedGame.h"
#include "GameFixture.h"
#include "core/JumpRecord.h"
#include "platform/GameEvents.h"

namespace {

// The values are chosen to strain the text form: 123.456789f and 0.1f have no exact binary value,
// so they come back equal only if enough digits are written, and points may be negative although a
// distance may not.
SavedGame twoOfThree() {
    SavedGame g;
    g.hill = JUMP_SITE_M;
    g.players = 3;
    g.rounds = 5;
    g.round = 1;
    g.player = 2;
    g.distances[0][0] = 123.456789f;
    g.points[0][0] = -27.3f;
    g.valid[1][0] = true;
    g.distances[2][0] = 0.1f;
    g.points[1][1] = 99.95f;
    return g;
}

TEST(SavedGameText, ReadsBackExactly) {
    const SavedGame g = twoOfThree();
    SavedGame back;
    ASSERT_TRUE(SavedGame::fromText(g.toText(), back)) << g.toText();
    // Comparing the texts also covers the entries not looked at one by one below, such as
    // distances[2][0].
    EXPECT_EQ(back.toText(), g.toText());
    EXPECT_EQ(back.hill, JUMP_SITE_M);
    EXPECT_EQ(back.players, 3);
    EXPECT_EQ(back.rounds, 5);
    EXPECT_EQ(back.round, 1);
    EXPECT_EQ(back.player, 2);
    EXPECT_EQ(back.distances[0][0], 123.456789f);
    EXPECT_EQ(back.points[0][0], -27.3f);
    EXPECT_TRUE(back.valid[1][0]);
    EXPECT_FALSE(back.valid[0][0]);
    EXPECT_EQ(back.points[1][1], 99.95f);
}

TEST(SavedGameText, ADamagedTextIsRefusedAndChangesNothing) {
    const std::string good = twoOfThree().toText();
    std::string cut = good;
    // Cutting at the last separator leaves every remaining field well formed, so only their number
    // is wrong.
    cut.resize(good.rfind(';'));
    // The text starts with version, hill, players, rounds, round and player, then gives distance,
    // points and valid for each turn. The opening six fields take eleven characters here, so
    // substr(11) joins a changed start to turns that are still good, and one thing at a time is
    // wrong.
    const std::string cases[] = {
        "",
        "garbage",
        "2" + good.substr(1),            // another version
        cut,                             // a field missing
        good + ";0",                     // one too many
        "1;5;3;5;1;2" + good.substr(11), // no such hill
        "1;1;3;4;1;2" + good.substr(11), // four rounds are no choice
        "1;1;3;5;5;2" + good.substr(11), // round past the last
        "1;1;3;5;1;3" + good.substr(11), // player past the last
        "1;1;0;5;0;0",                   // no players
        "1;1;1;1;0;0;nan;0;0",           // not a number
        "1;1;1;1;0;0;inf;0;0",           // not finite
        "1;1;1;1;0;0;-3;0;0",            // a negative distance
        "1;1;1;1;0;0;1e9;0;0",           // out of reach
        "1;1;1;1;0;0;100;0;2",           // valid is 0 or 1
        "1;1;1;1;0;0;100 ;0;1",          // trailing junk in a number
        "1;1;1;1;0;0;;0;1",              // an empty field
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The target starts out filled, so a reader that stored some fields before it met the bad
        // one would show up in the text.
        SavedGame g = twoOfThree();
        EXPECT_FALSE(SavedGame::fromText(text, g));
        EXPECT_EQ(g.toText(), good);
    }
}

// Players change fastest: with two players and two rounds the turns run 0/0, 0/1, 1/0, 1/1. At the
// last one advance() returns false and leaves round and player where they are.
TEST(SavedGameText, TheTurnAfterTheLastIsNone) {
    SavedGame g;
    g.players = 2;
    g.rounds = 2;
    std::vector<std::pair<int, int>> turns;
    do {
        turns.emplace_back(g.round, g.player);
    } while (g.advance());
    EXPECT_EQ(turns, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
    EXPECT_EQ(g.round, 1);
    EXPECT_EQ(g.player, 1);
}

using SavedGameFlow = GameFixture;

TEST_F(SavedGameFlow, AGameUnderWaySurvivesARestartAndGoesOnAtItsTurn) {
    GameManager* g = gm();
    g->gameManagerInit();
    g->set_nrOfPlayers(3);
    g->set_nrOfRounds(2);
    g->set_classicHill(JUMP_SITE_S);
    g->set_gameMode(0);
    g->onGameReset();
    // A game that has just been reset has no finished turn yet, so there is nothing to take up.
    EXPECT_FALSE(g->get_hasSavedGame());
    g->set_points(0, 0, 101.5f);
    g->set_distance(0, 0, 140.25f);
    g->set_valid(0, 0, true);
    // Scores are set by hand in place of jumps. The two onNextJump() calls move the turn from
    // player 0 to player 2, still in round 0.
    g->onNextJump();
    g->set_points(1, 0, 88);
    g->onNextJump();
    ASSERT_TRUE(g->get_hasSavedGame());

    // A tournament jump in between uses the tables but leaves the classic game alone.
    g->set_gameMode(1);
    // The same call in game mode 0 would drop the saved game, as ANewGameDropsTheOneUnderWay
    // shows.
    g->onGameReset();
    g->set_gameMode(0);

    g = restart();
    g->gameManagerInit();
    // Players, rounds and hill are deliberately set unlike the saved game, so the values found
    // after continuing can only have come from it.
    g->set_nrOfPlayers(1);
    g->set_nrOfRounds(10);
    g->set_classicHill(JUMP_SITE_XL);
    ASSERT_TRUE(g->get_hasSavedGame());
    EventLog log({GameEvents::EVENT_SHOW_NEXT_JUMP});
    ASSERT_TRUE(g->continueSavedGame());
    EXPECT_EQ(log.posted, std::vector<std::string>{GameEvents::EVENT_SHOW_NEXT_JUMP});
    EXPECT_EQ(g->get_gameMode(), 0);
    EXPECT_EQ(g->get_nrOfPlayers(), 3);
    EXPECT_EQ(g->get_nrOfRounds(), 2);
    EXPECT_EQ(g->get_hill(), JUMP_SITE_S);
    EXPECT_EQ(g->get_classicHill(), JUMP_SITE_S);
    EXPECT_EQ(g->get_record().hill, JUMP_SITE_S);
    EXPECT_EQ(g->get_round(), 0);
    EXPECT_EQ(g->get_currentPlayer(), 2);
    EXPECT_EQ(g->get_points(0, 0), 101.5f);
    EXPECT_EQ(g->get_distance(0, 0), 140.25f);
    EXPECT_TRUE(g->get_valid(0, 0));
    EXPECT_EQ(g->get_points(1, 0), 88);
    EXPECT_EQ(g->get_jump()->get_phase(), 0);

    // The game goes on from there to its end, which leaves nothing to take up.
    g->onNextJump();
    EXPECT_EQ(g->get_round(), 1);
    EXPECT_EQ(g->get_currentPlayer(), 0);
    EXPECT_TRUE(g->get_hasSavedGame());
    // From round 1, player 0, these three calls pass players 1 and 2 and then the last turn. Round
    // 2 of a two-round game is one past the end and marks it as finished.
    g->onNextJump();
    g->onNextJump();
    g->onNextJump();
    EXPECT_EQ(g->get_round(), 2);
    EXPECT_FALSE(g->get_hasSavedGame());
    // A second restart shows that the finished game is gone from the store too, not just from the
    // manager's memory.
    g = restart();
    EXPECT_FALSE(g->get_hasSavedGame());
    EXPECT_FALSE(g->continueSavedGame());
}

TEST_F(SavedGameFlow, ANewGameDropsTheOneUnderWay) {
    GameManager* g = gm();
    g->gameManagerInit();
    g->set_nrOfPlayers(2);
    g->set_nrOfRounds(2);
    g->onGameReset();
    g->onNextJump();
    ASSERT_TRUE(g->get_hasSavedGame());
    g->onGameReset();
    EXPECT_FALSE(g->get_hasSavedGame());
    EXPECT_EQ(kite::Settings::instance().getString("STORED_GAME_IN_PROGRESS", "?"), "");
}

TEST_F(SavedGameFlow, ALandingIsKeptEvenBeforeTheTapThatMovesOn) {
    GameManager* g = gm();
    g->gameManagerInit();
    g->set_nrOfPlayers(2);
    g->set_nrOfRounds(1);
    g->set_firstGame(false);
    g->onGameReset();
    // A clean jump of the first player, up to the end of the outrun.
    g->touchBegan({240, 160});
    g->touchEnded({240, 160});
    for (int i = 0; i < 339; ++i) {
        g->advance(1.0f / 60);
    }
    g->touchBegan({240, 160});
    for (int i = 0; i < 139; ++i) {
        g->advance(1.0f / 60);
    }
    g->touchEnded({240, 160});
    // The limit of 3000 frames, 50 seconds of play, makes a jump that never ends fail at the check
    // below instead of looping for ever.
    for (int i = 0; i < 3000 && g->get_jump()->get_phase() < 4; ++i) {
        g->advance(1.0f / 60);
    }
    ASSERT_GE(g->get_jump()->get_phase(), 4);
    const float points = g->get_points(0, 0);
    // Points of 0 would make the last comparison worthless, as a table that had lost the landing
    // could hold 0 as well.
    ASSERT_NE(points, 0);
    g->saveSettings();

    g = restart();
    g->gameManagerInit();
    ASSERT_TRUE(g->continueSavedGame());
    // The saved turn is already the second player's although onNextJump() was never called, so the
    // landed jump cannot be taken twice.
    EXPECT_EQ(g->get_currentPlayer(), 1);
    EXPECT_EQ(g->get_round(), 0);
    EXPECT_EQ(g->get_points(0, 0), points);
}

TEST_F(SavedGameFlow, ADamagedStoredGameIsDroppedWithoutACrash) {
    // Round 9 and player 9 lie outside a game of two players and two rounds. The text has to be in
    // the store before gm(), so that the manager finds it when it starts.
    kite::Settings::instance().setString("STORED_GAME_IN_PROGRESS", "1;0;2;2;9;9;junk");
    GameManager* g = gm();
    EXPECT_FALSE(g->get_hasSavedGame());
    EXPECT_FALSE(g->continueSavedGame());
    g->saveSettings();
    EXPECT_EQ(kite::Settings::instance().getString("STORED_GAME_IN_PROGRESS", "?"), "");
}

} // namespace
