// Classic games on the five hills: each hill keeps its own best distance, and only the XL hill's
// jumps count for the personal best and the day scores.
#include "core/GameRules.h"
#include "core/JumpPlayback.h"
#include "core/RecordedRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {
constexpr long kClock = 1766448000;

struct CleanJump {
    jumpSiteType_Def hill;
    const char* script;
};

// A clean landing on each hill from the same player's first game.
const CleanJump kJumps[] = {
    {JUMP_SITE_XL, "0:down:240:160 1:up 341:down:240:160 480:up"},
    {JUMP_SITE_XS, "0:down:240:160 0:up 150:down:240:160 151:up 215:down:240:160 235:up"},
};

// A one-player, one-round game on `hill` played by the script, then the tap that ends the game;
// `record` is the jump's record as the touchdown left it.
void playGame(RecordedRules& rules, const CleanJump& jump, JumpRecord& record) {
    std::vector<JumpPlayback::Touch> touches;
    std::string error;
    ASSERT_TRUE(JumpPlayback::parseScript(jump.script, touches, error)) << error;
    rules.set_hill(jump.hill);
    rules.set_nrOfPlayers(1);
    rules.set_nrOfRounds(1);
    rules.set_lastEnergyAddedTime(static_cast<int>(kClock));
    rules.seedGameStream(kClock);
    rules.onGameReset();
    rules.requestTutorial();
    size_t next = 0;
    for (int frame = 0; frame < 6000 && rules.get_jump()->get_phase() != 5; ++frame) {
        for (; next < touches.size() && touches[next].frame == frame; ++next) {
            const JumpPlayback::Touch& t = touches[next];
            if (t.kind == JumpPlayback::Touch::Down) {
                rules.touchBegan(t.at);
            } else if (t.kind == JumpPlayback::Touch::Move) {
                rules.touchMoved(t.at);
            } else {
                rules.touchEnded(t.at);
            }
        }
        rules.advance(1.0f / 60);
    }
    ASSERT_EQ(rules.get_jump()->get_airState(), 2) << "not a clean landing";
    record = rules.get_record();
    rules.touchBegan({240, 160});
    rules.touchEnded({240, 160});
}
} // namespace

TEST(Hills, OnlyTheHillJumpedKeepsTheBestAndOnlyXlKeepsTheDayScore) {
    for (const CleanJump& jump : kJumps) {
        SCOPED_TRACE(kJumpSiteNames[jump.hill]);
        RecordedRules rules(kClock);
        // An earlier best on another hill stays as it is.
        const jumpSiteType_Def other = jump.hill == JUMP_SITE_XL ? JUMP_SITE_M : JUMP_SITE_XL;
        rules.set_hillBest(other, 1.5f);
        JumpRecord record;
        playGame(rules, jump, record);
        const float distance = rules.get_distance(0, 0);
        ASSERT_GT(distance, 0);
        EXPECT_EQ(rules.get_hillBest(jump.hill), distance);
        EXPECT_EQ(rules.get_hillBest(other), 1.5f);
        EXPECT_EQ(rules.get_maxDistance(), jump.hill == JUMP_SITE_XL ? distance : 1.5f);
        EXPECT_EQ(rules.get_scores()->bestScore(1) > Scores::kNoScore, jump.hill == JUMP_SITE_XL);
    }
}

TEST(Hills, ARecordCarriesItsHillsBestAndPlaysBackTheSameJump) {
    const CleanJump& jump = kJumps[1];
    RecordedRules rules(kClock);
    rules.set_hillBest(jump.hill, 20);
    rules.set_maxDistance(300);
    JumpRecord record;
    playGame(rules, jump, record);
    EXPECT_EQ(record.hill, JUMP_SITE_XS);
    EXPECT_EQ(record.maxDistance, 20);

    JumpPlayback again;
    again.playRecord(record, 6000);
    ASSERT_TRUE(again.get_landed());
    EXPECT_EQ(again.get_rules().get_jump()->get_distance(), rules.get_distance(0, 0));
    EXPECT_EQ(again.get_rules().get_hillBest(JUMP_SITE_XS), rules.get_hillBest(JUMP_SITE_XS));
    EXPECT_EQ(again.get_rules().get_maxDistance(), 0);
}

TEST(Hills, ABestOfAnUnknownHillOrNotFiniteIsIgnored) {
    RecordedRules rules(kClock);
    rules.set_hillBest(JUMP_SITE_L, 90);
    rules.set_hillBest(JUMP_SITE_L, std::numeric_limits<float>::infinity());
    rules.set_hillBest(JUMP_SITE_COUNT, 50);
    rules.set_hillBest(-1, 50);
    EXPECT_EQ(rules.get_hillBest(JUMP_SITE_L), 90);
    EXPECT_EQ(rules.get_hillBest(JUMP_SITE_COUNT), 0);
    EXPECT_EQ(rules.get_hillBest(-1), 0);
    EXPECT_EQ(rules.get_maxDistance(), 0);
}
