// The classic page's choice rows and the new-jump page: round counter, standings rows and their
// figures, final standings, and where the page's buttons lead.
#include "MenuFixture.h"

#include "engine/Audio.h"
#include "game/GameManager.h"
#include "menus/MenuStyle.h"
#include "menus/SinglePageClassic.h"
#include "platform/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float kRowY = 48; // 0.15 of the height: both choice rows
// The index in each array is the choice, and neighbouring choices lie 43.2 apart. In the players
// row index 1 stands for two players; in the rounds row index 2 stands for 5 rounds and index 3
// for 10, so index and value differ there.
constexpr float kPlayersX[] = {55.2f, 98.4f, 141.6f, 184.8f};
constexpr float kRoundsX[] = {295.2f, 338.4f, 381.6f, 424.8f};
} // namespace

// Both helpers search the page's labels anew on each call and hold no state. Call them again after
// a tap or an event that rebuilds the page, rather than keeping the pointers from before it.
class ClassicPagesTest : public MenuFixture {
protected:
    // The "PLAYER n" labels of the standings, top row first.
    std::vector<kite::Label*> standingsNames() const {
        std::vector<kite::Label*> rows;
        for (kite::Label* label : labels()) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test: "GET READY PLAYER 1" is left out. A player with a name of their own,
            // such as "ANNA", is not found either, so tests that use these helpers leave the names
            // unset.
            if (label->getString().rfind("PLAYER ", 0) == 0) {
                rows.push_back(label);
            }
        }
        return rows;
    }
    // The figures right of each standings row, top row first.
    std::vector<std::string> standingsFigures() const {
        std::vector<std::string> figures;
        for (kite::Label* name : standingsNames()) {
            const float y = onScreen(name).y;
            for (kite::Label* label : labels()) {
                // A figure belongs to a row when it stands at the same height as the name, within
                // 0.01 to allow for float rounding. The bracket picks out texts such as "210.0
                // (110.0)"; the final standings' figures have none and are read by another route.
                if (label != name && label->getString().find('(') != std::string::npos &&
                    std::fabs(onScreen(label).y - y) < 0.01f) {
                    figures.push_back(label->getString());
                }
            }
        }
        return figures;
    }
};

TEST_F(ClassicPagesTest, AChoiceChangedTwiceLeavesOneRowWithOnlyTheChosenDigitWhite) {
    struct Case {
        const float* xs;
        int first;
        int second;
        int menuTag;
        int digitTag;
        const char* white;
        int stored;
    };
    // The first and second choice differ in each case, so a digit left white by the first tap
    // would show up. The indices trace to the text: players index 1 gives "2", rounds index 2
    // gives "5".
    const Case cases[] = {
        {kPlayersX, 3, 1, SinglePageClassic::kTagPlayersMenu, SinglePageClassic::kTagPlayersDigits, "2", 2},
        {kRoundsX, 3, 2, SinglePageClassic::kTagRoundsMenu, SinglePageClassic::kTagRoundsDigits, "5", 5},
        {kRoundsX, 0, 3, SinglePageClassic::kTagRoundsMenu, SinglePageClassic::kTagRoundsDigits, "10", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        show(pageClassic);
        tap(c.xs[c.first], kRowY);
        tap(c.xs[c.second], kRowY);
        // Each choice builds its row anew, so a row that was added without removing the one before
        // it would be counted here as a second menu.
        EXPECT_EQ(tagged(c.menuTag).size(), 1u);
        const std::vector<kite::Node*> digits = tagged(c.digitTag);
        ASSERT_EQ(digits.size(), 4u);
        for (kite::Node* node : digits) {
            auto* digit = static_cast<kite::Label*>(node);
            // The whole text is compared, which keeps "1" and "10" apart in the rounds row.
            const bool chosen = digit->getString() == c.white;
            EXPECT_EQ(digit->getColor(), chosen ? MenuStyle::kWhite : MenuStyle::kMidGrey)
                << digit->getString();
        }
        EXPECT_EQ(c.digitTag == SinglePageClassic::kTagPlayersDigits ? game->get_nrOfPlayers()
                                                                     : game->get_nrOfRounds(),
                  c.stored);
    }
}

TEST_F(ClassicPagesTest, TheHillRowListsTheHillsSmallestFirstAndTheGameJumpsOnTheChosenOne) {
    show(pageClassic);
    const char* names[] = {"XS", "S", "M", "L", "XL"};
    const jumpSiteType_Def hills[] = {JUMP_SITE_XS, JUMP_SITE_S, JUMP_SITE_M, JUMP_SITE_L, JUMP_SITE_XL};
    // Looks the names up on each call, because the labels found before a tap are replaced when the
    // choice rebuilds the row.
    auto whiteNames = [this] {
        std::vector<std::string> white;
        for (kite::Node* node : tagged(SinglePageClassic::kTagHillNames)) {
            auto* name = static_cast<kite::Label*>(node);
            if (name->getColor() == MenuStyle::kWhite) {
                white.push_back(name->getString());
            }
        }
        return white;
    };
    // These pointers serve only for the checks before the first tap; the loop below fetches the
    // row again for each choice.
    const std::vector<kite::Node*> row = tagged(SinglePageClassic::kTagHillNames);
    ASSERT_EQ(row.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<kite::Label*>(row[i])->getString(), names[i]);
    }
    // Nothing has been tapped yet, so this is the hill chosen by default.
    EXPECT_EQ(whiteNames(), std::vector<std::string>{"XL"});
    for (int i : {1, 3}) {
        SCOPED_TRACE(names[i]);
        // Each choice builds the row anew.
        const kite::Node* name = tagged(SinglePageClassic::kTagHillNames)[i];
        tap(onScreen(name).x, onScreen(name).y);
        EXPECT_EQ(game->get_classicHill(), hills[i]);
        EXPECT_EQ(whiteNames(), std::vector<std::string>{names[i]});
        EXPECT_EQ(tagged(SinglePageClassic::kTagHillMenu).size(), 1u);
    }
    // JUMP in the middle of the page. The last hill tapped was index 3, so the choice kept in the
    // classic hill must now have become the hill of the game.
    tap(240, 160);
    EXPECT_EQ(page(), pageNextJump);
    EXPECT_EQ(game->get_hill(), JUMP_SITE_L);
}

TEST_F(ClassicPagesTest, ContinueTheGameIsOfferedWhileAGameIsUnderWayAndGoesOnAtItsTurn) {
    show(pageClassic);
    EXPECT_TRUE(tagged(SinglePageClassic::kTagContinue).empty());
    game->set_nrOfPlayers(2);
    game->set_nrOfRounds(2);
    game->set_playerName(1, "OLA");
    nav->callbackStartGame(nullptr);
    game->set_points(0, 0, 77.5f);
    // With two players the first call passes the turn to player index 1, and the second wraps
    // round to player 0 in round index 1, which is the turn that is continued below.
    game->onNextJump();
    game->onNextJump();
    // Written after the turn began, so going on with the game must drop these 12 points, while the
    // 77.5 of round 1 stay.
    game->set_points(0, 1, 12);
    // Back on the set-up page, where a tap on "CONTINUE THE GAME" goes on with round 2.
    show(pageClassic);
    const std::vector<kite::Node*> text = tagged(SinglePageClassic::kTagContinue);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(static_cast<kite::Label*>(text[0])->getString(), "CONTINUE THE GAME");
    // Changes the set-up behind the running game. Continuing has to bring back the two players it
    // was started with, not take over the four.
    game->set_nrOfPlayers(4);
    tap(onScreen(text[0]).x, onScreen(text[0]).y);
    EXPECT_EQ(page(), pageNextJump);
    EXPECT_EQ(game->get_nrOfPlayers(), 2);
    EXPECT_EQ(game->get_round(), 1);
    EXPECT_EQ(game->get_currentPlayer(), 0);
    EXPECT_NE(findLabel("GET READY PLAYER 1"), nullptr);
    EXPECT_NE(findLabel("OLA"), nullptr);
    // The results as they were when the turn began.
    EXPECT_EQ(game->get_points(0, 0), 77.5f);
    EXPECT_EQ(game->get_points(0, 1), 0);
}

TEST_F(ClassicPagesTest, JumpStartsAClassicGameAtTheFirstPlayersNewJumpPage) {
    // Starts from another mode, so that the 0 expected below can only come from the start of the
    // classic game.
    game->set_gameMode(2);
    show(pageClassic);
    tap(98.4f, kRowY);
    tap(240, 160);
    EXPECT_EQ(game->get_gameMode(), 0);
    EXPECT_EQ(game->get_currentPlayer(), 0);
    EXPECT_EQ(game->get_round(), 0);
    EXPECT_TRUE(shown());
    EXPECT_EQ(page(), pageNextJump);
    EXPECT_NE(findLabel("GET READY PLAYER 1"), nullptr);
    EXPECT_NE(findLabel("OF 2"), nullptr);
    // The exit leads back to the set-up.
    tap(w - 0.08f * h, h - 0.08f * h);
    EXPECT_EQ(page(), pageClassic);
}

TEST_F(ClassicPagesTest, NamedPlayersAreCalledByNameAndTheFinalStandingsShowEveryRoundAndTheWinner) {
    game->set_nrOfPlayers(3);
    game->set_nrOfRounds(2);
    game->set_playerName(0, "ANNA");
    game->set_playerName(2, "OLA");
    nav->callbackStartGame(nullptr);
    EXPECT_NE(findLabel("GET READY ANNA"), nullptr);
    for (const char* name : {"ANNA", "PLAYER 2", "OLA"}) {
        EXPECT_NE(findLabel(name), nullptr) << name;
    }
    // Round 1: ANNA 100 (a fall at 95.5 m), PLAYER 2 120, OLA 90; round 2: 130, 100, 110.
    const float distances[3][2] = {{95.5f, 181.0f}, {160.0f, 150.5f}, {140.0f, 170.0f}};
    // The totals give an order that neither round gives alone: round 1 would put PLAYER 2 first,
    // and round 2 would put OLA ahead of PLAYER 2.
    const float points[3][2] = {{100, 130}, {120, 100}, {90, 110}};
    for (int p = 0; p < 3; ++p) {
        for (int r = 0; r < 2; ++r) {
            game->set_distance(p, r, distances[p][r]);
            game->set_points(p, r, points[p][r]);
            game->set_valid(p, r, !(p == 0 && r == 0));
        }
    }
    // Sets the last player of the last round by hand, so that a single step to the next jump ends
    // the game.
    game->set_round(1);
    game->set_currentPlayer(2);
    game->onNextJump();
    ASSERT_NE(findLabel("FINAL STANDINGS"), nullptr);
    kite::Label* anna = findLabel("ANNA");
    kite::Label* second = findLabel("PLAYER 2");
    kite::Label* ola = findLabel("OLA");
    ASSERT_TRUE(anna && second && ola);
    // Highest total first: ANNA 230, PLAYER 2 220, OLA 200; only the winner in green.
    EXPECT_GT(onScreen(anna).y, onScreen(second).y);
    EXPECT_GT(onScreen(second).y, onScreen(ola).y);
    EXPECT_EQ(anna->getColor(), MenuStyle::kGreen);
    EXPECT_EQ(second->getColor(), MenuStyle::kMidGrey);
    EXPECT_EQ(ola->getColor(), MenuStyle::kMidGrey);
    // Each row: the total, then distance over points of round 1 and of round 2, left to right.
    auto rowTexts = [this](const kite::Label* name) {
        std::vector<std::pair<float, std::string>> row;
        for (kite::Label* label : labels()) {
            if (label != name && std::fabs(onScreen(label).y - onScreen(name).y) < 0.01f) {
                row.emplace_back(onScreen(label).x, label->getString());
            }
        }
        // Pairs compare by their first member, so this orders the texts by x, whatever order the
        // labels were found in.
        std::sort(row.begin(), row.end());
        std::vector<std::string> texts;
        for (const auto& [x, text] : row) {
            // Texts at the row's height but left of the name are not part of the figures.
            if (x > onScreen(name).x) {
                texts.push_back(text);
            }
        }
        return texts;
    };
    EXPECT_EQ(rowTexts(anna), (std::vector<std::string>{"230.0", "95.5\n100.0", "181.0\n130.0"}));
    EXPECT_EQ(rowTexts(ola), (std::vector<std::string>{"200.0", "140.0\n90.0", "170.0\n110.0"}));
    for (kite::Label* label : labels()) {
        // Round 1 was stored as not valid for ANNA, and that is what turns its figures red.
        if (label->getString() == "95.5\n100.0") {
            EXPECT_EQ(label->getColor(), MenuStyle::kRed);
        }
    }
}

TEST_F(ClassicPagesTest, StandingsRowsStayCentredForOneToFourPlayers) {
    // Rows lie 0.08 of the height apart around 0.40. The top one is at 0.40 + 0.04 * (players -
    // 1): for four players 0.52, then 0.44, 0.36 and 0.28. The unused places stay zero and are not
    // read.
    const float expected[4][4] = {
        {0.40f}, {0.44f, 0.36f}, {0.48f, 0.40f, 0.32f}, {0.52f, 0.44f, 0.36f, 0.28f}};
    for (int players = 1; players <= 4; ++players) {
        SCOPED_TRACE(players);
        game->set_nrOfPlayers(players);
        nav->callbackStartGame(nullptr);
        const std::vector<kite::Label*> rows = standingsNames();
        ASSERT_EQ(rows.size(), static_cast<size_t>(players));
        for (int i = 0; i < players; ++i) {
            EXPECT_NEAR(onScreen(rows[i]).y, expected[players - 1][i] * h, 0.01f);
        }
    }
}

TEST_F(ClassicPagesTest, RowsAreSortedByTotalAndTheCurrentPlayersRowIsDark) {
    game->set_nrOfPlayers(3);
    game->set_nrOfRounds(2);
    nav->callbackStartGame(nullptr);
    game->set_points(0, 0, 50);
    game->set_points(1, 0, 120);
    game->set_points(2, 0, 80);
    game->set_currentPlayer(2);
    // The page was built at the start, before these points and this player were set; the event has
    // it shown again with them.
    post(GameEvents::EVENT_SHOW_NEXT_JUMP);
    const std::vector<kite::Label*> rows = standingsNames();
    ASSERT_EQ(rows.size(), 3u);
    const char* order[] = {"PLAYER 2", "PLAYER 3", "PLAYER 1"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->getString(), order[i]);
        // Player index 2 is PLAYER 3, whose 80 points put it between 120 and 50, hence the dark
        // row at i == 1.
        EXPECT_EQ(rows[i]->getColor(), i == 1 ? MenuStyle::kDarkGrey : MenuStyle::kBarGrey);
    }
    EXPECT_NE(findLabel("GET READY PLAYER 3"), nullptr);
}

TEST_F(ClassicPagesTest, BracketsShowTheLatestJumpOfTheRoundInRoundTwo) {
    game->set_nrOfPlayers(2);
    game->set_nrOfRounds(2);
    nav->callbackStartGame(nullptr);
    game->set_points(0, 0, 100);
    game->set_points(1, 0, 90);
    struct Case {
        int currentPlayer;
        float firstPlayersSecondJump;
        std::vector<std::string> figures;
    };
    const Case cases[] = {
        // Before the first player's jump in round 2: round 1 for everybody.
        {0, 0, {"100.0 (100.0)", "90.0 (90.0)"}},
        // Before the second player's: round 2, 0.0 for who has not jumped in it yet.
        {1, 110, {"210.0 (110.0)", "90.0 (0.0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentPlayer);
        game->set_round(1);
        game->set_currentPlayer(c.currentPlayer);
        // The first case writes 0 for a jump not made yet; the second overwrites it with 110,
        // which makes the total 100 + 110 = 210.
        game->set_points(0, 1, c.firstPlayersSecondJump);
        post(GameEvents::EVENT_SHOW_NEXT_JUMP);
        EXPECT_NE(findLabel("ROUND"), nullptr);
        EXPECT_NE(findLabel("2"), nullptr);
        EXPECT_EQ(standingsFigures(), c.figures);
    }
}

TEST_F(ClassicPagesTest, FinalStandingsCountTheRoundsPlayed) {
    struct Case {
        int rounds;
        const char* number;
        const char* word;
    };
    const Case cases[] = {{1, "1", "ROUND"}, {2, "2", "ROUNDS"}, {5, "5", "ROUNDS"}, {10, "10", "ROUNDS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        game->set_nrOfPlayers(1);
        game->set_nrOfRounds(c.rounds);
        nav->callbackStartGame(nullptr);
        // Empties the log after the start, so that the one entry expected below is the sound of
        // the final standings.
        kite::Audio::instance().clearPlayLog();
        // Rounds count from 0, so this is the last one. With a single player, the next step ends
        // the game.
        game->set_round(c.rounds - 1);
        game->onNextJump();
        EXPECT_EQ(page(), pageNextJump);
        EXPECT_NE(findLabel("FINAL STANDINGS"), nullptr);
        EXPECT_NE(findLabel("AFTER"), nullptr);
        EXPECT_NE(findLabel(c.number), nullptr);
        EXPECT_NE(findLabel(c.word), nullptr);
        EXPECT_EQ(findLabel("GET READY PLAYER 1"), nullptr);
        EXPECT_EQ(findLabel("TAP TO CONTINUE"), nullptr);
        ASSERT_EQ(kite::Audio::instance().playLog().size(), 1u);
        EXPECT_EQ(kite::Audio::instance().playLog()[0].file, "audio/22_fanfare_record.mp3");
    }
}

TEST_F(ClassicPagesTest, NewGameStartsTheSameSetUpAgain) {
    game->set_nrOfPlayers(2);
    game->set_nrOfRounds(1);
    nav->callbackStartGame(nullptr);
    game->set_points(0, 0, 70);
    // One round with two players: the first call hands over to PLAYER 2, who keeps 0 points, and
    // the second ends the game.
    game->onNextJump();
    game->onNextJump();
    ASSERT_NE(findLabel("FINAL STANDINGS"), nullptr);
    // The final standings' rows: the winner in green, the other player grey.
    const std::vector<kite::Label*> rows = standingsNames();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->getString(), "PLAYER 1");
    EXPECT_EQ(rows[0]->getColor(), MenuStyle::kGreen);
    EXPECT_EQ(rows[1]->getColor(), MenuStyle::kMidGrey);
    tap(240, 0.12f * h);
    EXPECT_TRUE(shown());
    EXPECT_NE(findLabel("GET READY PLAYER 1"), nullptr);
    // The new game clears the 70 points but keeps the number of players.
    EXPECT_EQ(game->get_points(0, 0), 0);
    EXPECT_EQ(game->get_nrOfPlayers(), 2);
}
