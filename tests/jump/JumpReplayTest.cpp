#include "jump/JumpReplay.h"

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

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

TEST(JumpReplayScript, ParsesTouchItemsAndNamesTheBadOne) {
    for (const ScriptCase& c : kScripts) {
        SCOPED_TRACE(c.script);
        std::vector<JumpReplay::Touch> touches;
        std::string error;
        EXPECT_EQ(JumpReplay::parseScript(c.script, touches, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(touches.size(), c.items);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_NE(error.find("bad input item"), std::string::npos) << error;
        }
    }
}

TEST(JumpReplayScript, OrdersByFrameAndKeepsTheOrderWithinAFrame) {
    std::vector<JumpReplay::Touch> touches;
    std::string error;
    ASSERT_TRUE(JumpReplay::parseScript("9:up 2:down:1:2 2:up 2:move:3:4", touches, error));
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[0].kind, JumpReplay::Touch::Down);
    EXPECT_EQ(touches[0].at, (kite::Vec2{1, 2}));
    EXPECT_EQ(touches[1].kind, JumpReplay::Touch::Up);
    EXPECT_EQ(touches[2].kind, JumpReplay::Touch::Move);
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
    {JUMP_SITE_XL, 1766448000, "0:down:240:160 1:up 341:down:240:160 480:up", 0x11d1ef35777a7796},
    {JUMP_SITE_XL, 1766448000, "0:down:240:160 1:up 341:down:240:160 490:up", 0xb9d208f346f6a0f7},
    {JUMP_SITE_XL, 1700000000,
     "0:down:240:160 1:up 345:down:240:160 400:move:240:200 430:move:240:150 520:move:240:175 600:up",
     0x859ec7b915ba9afc},
    {JUMP_SITE_XS, 1766448000, "0:down:240:160 0:up 150:down:240:160 151:up 215:down:240:160 235:up",
     0x34008ed712cf40ec},
};

// Runs a recorded jump as vorlo-sim does: a fresh data folder, the virtual clock, a new manager.
std::string replay(const Recorded& r, uint64_t& hash) {
    // A folder of its own each time: the settings store keeps what it holds when it is opened on
    // the folder it already has.
    static int runs = 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorlo-replay-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    kite::Files::setWritableDir(folder.string());
    kite::Settings::instance().open(folder.string());
    kite::Clock::setVirtual(r.clock);
    GameManager* gm = GameManager::getInstance();
    gm->gameManagerInit();
    std::string json;
    {
        std::vector<JumpReplay::Touch> touches;
        std::string error;
        EXPECT_TRUE(JumpReplay::parseScript(r.script, touches, error)) << error;
        JumpReplay run(gm);
        run.prepare(r.hill);
        run.run(touches, 1.0f / 60, 6000);
        json = run.toJson();
        hash = run.stateHash();
    }
    GameManager::end();
    kite::Settings::instance().flush();
    std::filesystem::remove_all(folder);
    kite::Clock::setReal();
    return json;
}

TEST(JumpReplayDeterminism, RecordedJumpsRepeatExactly) {
    for (const Recorded& r : kRecorded) {
        SCOPED_TRACE(r.script);
        uint64_t first = 0;
        uint64_t second = 0;
        const std::string a = replay(r, first);
        const std::string b = replay(r, second);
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

} // namespace
