#include "core/JumpPlayback.h"

#include "core/GameRules.h"
#include "core/JumpRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

struct ScriptCase {
    const char* script;
    bool ok;
    size_t items;
};

const ScriptCase kScripts[] = {
    {"", true, 0},
    {"0:down:240:160 1:up", true, 2},
    {"  5:up\n3:move:1.5:-2\t3:down:0:0 ", true, 3},
    {"0:down:240", false, 0},
    {"0:up:1", false, 0},
    {"-1:up", false, 0},
    {"x:up", false, 0},
    {"0:key:space", false, 0},
    {"0:down:a:b", false, 0},
    {"0:down:nan:1", false, 0},
    {"0", false, 0},
};

TEST(JumpPlaybackScript, ParsesTouchItemsAndNamesTheBadOne) {
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.script);
        std::vector<JumpPlayback::Touch> touches;
        std::string error;
        EXPECT_EQ(JumpPlayback::parseScript(c.script, touches, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(touches.size(), c.items);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_NE(error.find("bad input item"), std::string::npos) << error;
        }
    }
}

TEST(JumpPlaybackScript, OrdersByFrameAndKeepsTheOrderWithinAFrame) {
    std::vector<JumpPlayback::Touch> touches;
    std::string error;
    ASSERT_TRUE(JumpPlayback::parseScript("9:up 2:down:1:2 2:up 2:move:3:4", touches, error));
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].kind, JumpPlayback::Touch::Down);
    EXPECT_EQ(touches[0].at, (kite::Vec2{1, 2}));
    EXPECT_EQ(touches[1].kind, JumpPlayback::Touch::Up);
    EXPECT_EQ(touches[2].kind, JumpPlayback::Touch::Move);
    EXPECT_EQ(touches[3].frame, 9);
}

struct Recorded {
    jumpSiteType_Def hill;
    double clock;
    const char* script;
    // The state hash this recorded jump has always given; a change of any rule, constant, draw
    // or precision of the jump shows here.
    uint64_t hash;
};

// A clean landing, a later release into a fall, a steered flight held into a fall, a small hill
// after a tap refused as too early.
const Recorded kRecorded[] = {
    {JUMP_SITE_XL, 1766448000, "0:down:240:160 1:up 341:down:240:160 480:up", 0x1a44ee93a9973c64},
    {JUMP_SITE_XL, 1766448000, "0:down:240:160 1:up 341:down:240:160 490:up", 0x1c9f1a93fb3e9cca},
    {JUMP_SITE_XL, 1700000000,
     "0:down:240:160 1:up 345:down:240:160 400:move:240:200 430:move:240:150 520:move:240:175 600:up",
     0x64c74d4f7bfd7ff8},
    {JUMP_SITE_XS, 1766448000, "0:down:240:160 0:up 150:down:240:160 151:up 215:down:240:160 235:up",
     0x3619df37f4412d9c},
};

// Plays a scripted jump as vorlo-sim does, by the rules alone.
std::string play(const Recorded& r, uint64_t& hash, float dt = 1.0f / 60) {
    std::vector<JumpPlayback::Touch> touches;
    std::string error;
    EXPECT_TRUE(JumpPlayback::parseScript(r.script, touches, error)) << error;
    JumpPlayback run;
    run.playScript(r.hill, static_cast<long>(r.clock), touches, dt, 6000);
    hash = run.stateHash();
    return run.toJson();
}

TEST(JumpPlaybackDeterminism, RecordedJumpsRepeatExactly) {
    for (const Recorded& r : kRecorded) {
        SCOPED_TRACE(r.script);
        uint64_t first = 0;
        uint64_t second = 0;
        const std::string a = play(r, first);
        const std::string b = play(r, second);
        EXPECT_EQ(a, b);
        EXPECT_EQ(first, second);
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(first));
        EXPECT_NE(a.find(std::string("\"stateHash\":\"") + hex + "\""), std::string::npos);
        EXPECT_EQ(first, r.hash) << "hash 0x" << hex;
        // The jump went the whole way: take-off, touchdown, the end of the outrun.
        EXPECT_EQ(a.find("\"touchdownFrame\":null"), std::string::npos);
        EXPECT_NE(a.find("\"phase\":5"), std::string::npos);
    }
}

// The same gesture, timed in seconds, at three frame rates: the rules step at 1/60 s whatever the
// frame time, so the jump is the same one, and its record plays it back exactly.
TEST(JumpPlaybackFixedStep, TheFrameRateChangesNothing) {
    struct Touch {
        double seconds;
        const char* item;
    };
    const Touch gesture[] = {{0, "down:240:160"}, {0.5, "up"},           {5.5, "down:240:160"},
                             {6, "move:240:190"}, {6.5, "move:240:170"}, {8, "up"}};
    std::vector<std::string> results;
    for (int rate : {30, 60, 144}) {
        SCOPED_TRACE(rate);
        std::string script;
        for (const Touch& t : gesture) {
            script += std::to_string(std::lround(t.seconds * rate)) + ":" + t.item + " ";
        }
        std::vector<JumpPlayback::Touch> touches;
        std::string error;
        ASSERT_TRUE(JumpPlayback::parseScript(script, touches, error)) << error;
        JumpPlayback run;
        run.playScript(JUMP_SITE_XL, 1766448000, touches, 1.0f / rate, 20000);
        ASSERT_TRUE(run.get_landed());
        const GameRules& rules = run.get_rules();
        char line[160];
        std::snprintf(line, sizeof line, "%a %a %a %s", rules.get_jump()->get_distance(),
                      rules.get_points(0, 0), rules.get_jump()->get_style(), rules.get_judgesMarks().c_str());
        results.push_back(line);

        JumpPlayback again;
        again.playRecord(run.get_record(), 20000);
        EXPECT_EQ(again.get_rules().get_jump()->get_distance(), rules.get_jump()->get_distance());
        EXPECT_EQ(again.get_rules().get_points(0, 0), rules.get_points(0, 0));
        EXPECT_EQ(again.get_rules().get_judgesMarks(), rules.get_judgesMarks());
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[1], results[2]);
}

} // namespace
