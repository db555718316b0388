/*
 * Follows points from a finished game into the daily score histories, and those histories into
 * text and back. Points are put into the manager's tables by hand; handleScores() then picks the
 * best stretch for each game length and hands it to Scores, which keeps one value a day in a map
 * for that length. A day that contradicts the last reward day or lies in the future is treated as
 * a clock turned back, which reaches the manager as lost experience and listeners as an event.
 * What a manager should find at its start must be in the settings before gm() builds it.
 */
#include "core/Scores.h"
#include "GameFixture.h"
#include "platform/GameEvents.h"

#include <cmath>

namespace {

using Scoring = GameFixture;

TEST_F(Scoring, Round05DropsToHalvesAndClamps) {
    struct Case {
        float value, expected;
    } cases[] = {{12.7f, 12.5f}, {12.5f, 12.0f}, {12.3f, 12.0f}, {20.9f, 20.0f},
                 {-0.7f, 0.0f},  {17.0f, 17.0f}, {0.51f, 0.5f},  {19.99f, 19.5f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(gm()->round05(c.value, 0, 20), c.expected) << c.value;
    }
}

// The best stretches of a finished one-player game, per game length.
TEST_F(Scoring, FinishedGameStoresItsBestStretches) {
    // A stretch is a run of neighbouring rounds and does not wrap round. In the last row the best
    // two are 95 + 10 = 105, not 95 + 90, and the best five are 95 + 4 * 10 = 135. A length longer
    // than the game gets no score.
    struct Case {
        std::vector<float> points;
        float s1, s2, s5, s10; // -1: that length is not recorded
    } cases[] = {
        {{130}, 130, -1, -1, -1},
        {{100, 110}, 110, 210, -1, -1},
        {{10, 50, 50, 50, 50}, 50, 100, 210, -1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, 19, 40, 55},
        {{90, 10, 10, 10, 10, 10, 10, 10, 10, 95}, 95, 105, 135, 265},
    };
    for (const Case& c : cases) {
        // The old manager goes before the store is changed, so the next gm() starts from the newly
        // opened folder.
        GameManager::end();
        kite::Settings::instance().open((folder / std::to_string(c.points.size())).string());
        GameManager* g = gm();
        g->set_nrOfPlayers(1);
        g->set_nrOfRounds(static_cast<int>(c.points.size()));
        for (size_t r = 0; r < c.points.size(); ++r) {
            g->set_points(0, static_cast<int>(r), c.points[r]);
        }
        g->handleScores();
        const float expected[] = {c.s1, c.s2, c.s5, c.s10};
        const int lengths[] = {1, 2, 5, 10};
        for (int i = 0; i < 4; ++i) {
            // The table's -1 is only a marker; a missing score is reported as Scores::kNoScore.
            const float want = expected[i] < 0 ? Scores::kNoScore : expected[i];
            EXPECT_FLOAT_EQ(g->get_scores()->getScore(lengths[i], kToday), want)
                << c.points.size() << " rounds, length " << lengths[i];
        }
    }
}

TEST_F(Scoring, TwoGamesOnOneDayKeepTheBetterScore) {
    GameManager* g = gm();
    // The day's first touchdown has moved the reward day to today.
    g->set_lastDay(kToday);
    g->set_nrOfRounds(1);
    g->set_points(0, 0, 150);
    g->handleScores();
    // 120 is lower than the day's 150 and changes nothing, while 160 further down replaces it.
    g->set_points(0, 0, 120);
    g->handleScores();
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(1, kToday), 150);
    g->set_points(0, 0, 160);
    g->handleScores();
    EXPECT_FLOAT_EQ(g->get_scores()->getScore(1, kToday), 160);
}

TEST_F(Scoring, GamesOfSeveralPlayersAreNotRecorded) {
    GameManager* g = gm();
    g->set_nrOfPlayers(2);
    g->set_nrOfRounds(2);
    // Both rounds have points, so a game wrongly recorded would leave 100 in the first history and
    // 200 in the second.
    g->set_points(0, 0, 100);
    g->set_points(0, 1, 100);
    g->handleScores();
    EXPECT_TRUE(g->get_scores()->getScoresMap(1).empty());
    EXPECT_TRUE(g->get_scores()->getScoresMap(2).empty());
}

// Two things give a turned clock away: a score dated before the last reward day, and a stored day
// after that reward day. Either one makes addScore() return 0, takes 10000 experience (12000
// becomes 2000), empties the history of that length and moves the reward day to today.
TEST_F(Scoring, ClockTurnedBackCostsExperienceAndThatHistory) {
    struct Case {
        const char* what;
        int lastDay;
        int storedDay; // 0: none
        long seconds;  // when the score is added; 0 means now
        int expectedResult;
    } cases[] = {
        {"today after yesterday's reward", kToday - 1, kToday - 3, 0, 1},
        {"a day before the last reward", kToday, 0, (kToday - 1) * 86400L, 0},
        {"a stored day after the last reward", kToday - 2, kToday - 1, 0, 0},
    };
    for (const Case& c : cases) {
        GameManager::end();
        kite::Settings::instance().open((folder / c.what).string());
        GameManager* g = gm();
        g->add_experience(12000);
        g->set_lastDay(c.lastDay);
        Scores* scores = g->get_scores();
        if (c.storedDay) {
            scores->getScoresMap(2)[c.storedDay] = 80;
        }
        // This entry lies on the reward day itself and in another length, so it gives no offence
        // and must survive a penalty for length 2.
        scores->getScoresMap(1)[c.lastDay] = 70;
        EventLog log({GameEvents::EVENT_CHEATING_PENALTY});
        EXPECT_EQ(scores->addScore(2, c.seconds, 90), c.expectedResult) << c.what;
        if (c.expectedResult == 1) {
            EXPECT_EQ(g->get_experience(), 12000) << c.what;
            EXPECT_TRUE(log.posted.empty()) << c.what;
            EXPECT_FLOAT_EQ(scores->getScore(2, kToday), 90) << c.what;
        } else {
            EXPECT_EQ(g->get_experience(), 2000) << c.what;
            EXPECT_EQ(log.count(GameEvents::EVENT_CHEATING_PENALTY), 1u) << c.what;
            EXPECT_TRUE(scores->getScoresMap(2).empty()) << c.what;
            // Only the length of the offending score loses its history.
            EXPECT_FLOAT_EQ(scores->getScore(1, c.lastDay), 70) << c.what;
            EXPECT_EQ(g->get_lastDay(), kToday) << c.what;
            // The new reward day is in the settings without any call to saveSettings().
            EXPECT_EQ(kite::Settings::instance().getInt("STORED_LAST_DAY"), kToday) << c.what;
        }
    }
}

TEST_F(Scoring, PenaltyNeverTakesExperienceBelowZero) {
    GameManager* g = gm();
    g->add_experience(3000);
    // With the reward day set to tomorrow, a score of today counts as a clock turned back. 3000
    // less 10000 would be -7000, and the result stops at 0.
    g->set_lastDay(kToday + 1);
    EXPECT_EQ(g->get_scores()->addScore(1, 0, 50), 0);
    EXPECT_EQ(g->get_experience(), 0);
}

TEST_F(Scoring, TextFormKeepsTheLastElevenDays) {
    Scores* scores = gm()->get_scores();
    std::map<int, float>& map = scores->getScoresMap(5);
    map[kToday - 11] = 1;
    map[kToday - 10] = 123.5f;
    map[kToday] = 99.25f;
    map[kToday + 1] = 7;
    // The text covers today and the ten days before it, oldest first, with six decimals and a
    // semicolon after each entry. Day kToday - 11 is too old and kToday + 1 is in the future, so
    // neither is written.
    EXPECT_EQ(scores->scoresToString(5),
              std::to_string(kToday - 10) + ":123.500000;" + std::to_string(kToday) + ":99.250000;");
    // What is left out of the text stays in memory.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(scores->scoresToString(10), "");
}

TEST_F(Scoring, TextIsReadPieceByPiece) {
    Scores* scores = gm()->get_scores();
    EventLog log({GameEvents::EVENT_CHEATING_PENALTY});
    scores->stringToScores(2, "17000:99.5;letters;17001:80");
    EXPECT_EQ(scores->getScoresMap(2), (std::map<int, float>{{17000, 99.5f}, {17001, 80}}));

    // The first of two entries of a day stays; pieces without both numbers, with a score that is
    // not a number or with a day beyond the int range (it would wrap into a future day) are skipped.
    scores->stringToScores(2, "17000:10;17000:20;17002;:5;17003:nan;17004:inf;;17005:1.5x;"
                              "4294984296:7;-4294950296:8;99999999999999999999:9");
    // Day 17001 from the first text is gone, because reading replaces the history instead of
    // adding to it. 1.5x counts as 1.5: what follows a readable number is ignored.
    EXPECT_EQ(scores->getScoresMap(2), (std::map<int, float>{{17000, 10}, {17005, 1.5f}}));
    EXPECT_TRUE(log.posted.empty());
    EXPECT_FALSE(gm()->get_cheatingDetected());

    // A future day is dropped and reported.
    scores->stringToScores(2, std::to_string(kToday) + ":5;" + std::to_string(kToday + 1) + ":6;");
    // Today is still allowed and stays; only the entry after it goes, unlike the penalty in
    // addScore(), which empties the whole history.
    EXPECT_EQ(scores->getScoresMap(2), (std::map<int, float>{{kToday, 5}}));
    EXPECT_EQ(log.count(GameEvents::EVENT_CHEATING_PENALTY), 1u);
    EXPECT_TRUE(gm()->get_cheatingDetected());
}

TEST_F(Scoring, FutureDayInTheStoreIsDroppedAtStartWithoutPenalty) {
    kite::Settings::instance().setString("STORED_SCORES_1", std::to_string(kToday + 3) + ":50.000000;");
    kite::Settings::instance().setInt("STORED_EXPERIENCE", 4000);
    // The log has to be listening before gm() builds the manager, or an event posted during the
    // build would go unnoticed.
    EventLog log({GameEvents::EVENT_CHEATING_PENALTY});
    GameManager* g = gm();
    // Nobody could hear it while the manager is being built: the HUD tells it once it is there.
    EXPECT_EQ(log.count(GameEvents::EVENT_CHEATING_PENALTY), 0u);
    EXPECT_FALSE(g->get_cheatingDetected());
    EXPECT_EQ(g->get_experience(), 4000);
    EXPECT_TRUE(g->get_scores()->getScoresMap(1).empty());
}

TEST_F(Scoring, FiveDaySumAndMissingDays) {
    Scores* scores = gm()->get_scores();
    // A missing day reads as -1000000 on its own but adds nothing to the sum over several days.
    EXPECT_FLOAT_EQ(scores->getScore(1, kToday), -1000000);
    EXPECT_FLOAT_EQ(scores->getConsecutiveDaysPoints(1), 0);
    std::map<int, float>& map = scores->getScoresMap(1);
    map[kToday - 5] = 1000; // six days ago: outside
    map[kToday - 4] = 10;
    map[kToday - 2] = 20;
    map[kToday] = 30;
    // The window is today and the four days before it: 10 + 20 + 30 = 60, with the gaps counted as
    // 0.
    EXPECT_FLOAT_EQ(scores->getConsecutiveDaysPoints(1), 60);
}

TEST_F(Scoring, DayNumbersAndLengths) {
    EXPECT_EQ(gm()->today(), kToday);
    // Second 86399 is the last of day 0, so a day number is whole days with the rest cut off.
    EXPECT_EQ(Scores::timeToDays(86399), 0);
    EXPECT_EQ(Scores::timeToDays(86400), 1);
    Scores* scores = gm()->get_scores();
    // Any length other than 2, 5 and 10 is the single-jump history.
    EXPECT_EQ(&scores->getScoresMap(3), &scores->getScoresMap(1));
    EXPECT_NE(&scores->getScoresMap(2), &scores->getScoresMap(1));
}

} // namespace
