/*
 * Checks what touches do to a running jump. Events are posted to the dispatcher as the platform
 * would do it; the manager decides by the phase of the jump whether a touch starts it, takes off,
 * steers or moves on to the next one. The tick, not the release event, turns a lifted finger in
 * flight into a landing. Tests set the phase directly and compare the posted events in order, so
 * each log is created after the preparation whose events should not count.
 */
#include "GameFixture.h"
#include "core/Jump.h"
#include "platform/GameEvents.h"

namespace {

// The events a log listens for in these tests. Touch events are not among them, so the posted
// input does not show up in the results.
const std::vector<std::string> kJumpEvents = {
    GameEvents::EVENT_JUMP_START,         GameEvents::EVENT_ZOOM_OUT,
    GameEvents::EVENT_NO_ENERGY,          GameEvents::EVENT_JUMP_JUMP,
    GameEvents::EVENT_JUMP_PHASE_LANDING, GameEvents::EVENT_TOO_EARLY_FOR_LANDING,
    GameEvents::EVENT_SHOW_NEXT_JUMP,
};

class TouchRouting : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g = gm();
        g->gameManagerInit();
        g->onGameReset();
        // Borrowed from the manager and used for the whole test, even after taps that move on to
        // the next jump.
        jump = g->get_jump();
    }
    void touch(const char* event, float x, float y) {
        // The payload is a local array, valid only during the post, so the handler has to read it
        // before post() returns.
        float point[2] = {x, y};
        kite::EventDispatcher::instance().post(event, point);
    }
    GameManager* g = nullptr;
    Jump* jump = nullptr;
};

// The limit is inclusive: of 4000 points, 400 are enough and 399 are not. A refused start leaves
// the jump in phase 0.
TEST_F(TouchRouting, StartNeedsTenPercentEnergy) {
    struct Case {
        long energy;
        std::vector<std::string> posted;
    } cases[] = {
        {399, {GameEvents::EVENT_NO_ENERGY}},
        {0, {GameEvents::EVENT_NO_ENERGY}},
        {400, {GameEvents::EVENT_JUMP_START, GameEvents::EVENT_ZOOM_OUT}},
        {4000, {GameEvents::EVENT_JUMP_START, GameEvents::EVENT_ZOOM_OUT}},
    };
    for (const Case& c : cases) {
        jump->jumpReset(g->drawJumpSeed());
        g->set_energy(c.energy);
        EventLog log(kJumpEvents);
        touch(GameEvents::EVENT_TOUCH_BEGAN, 240, 160);
        EXPECT_EQ(log.posted, c.posted) << c.energy;
        EXPECT_EQ(jump->get_phase(), c.posted.size() == 2 ? 1 : 0) << c.energy;
        // Lifts the finger so that the next case begins with a new touch.
        touch(GameEvents::EVENT_TOUCH_ENDED, 240, 160);
    }
}

TEST_F(TouchRouting, WhatATapDoesInEachPhase) {
    struct Case {
        int phase;
        std::vector<std::string> posted;
    } cases[] = {
        {1, {GameEvents::EVENT_JUMP_JUMP}},      {2, {GameEvents::EVENT_JUMP_JUMP}},      {3, {}},
        {4, {GameEvents::EVENT_SHOW_NEXT_JUMP}}, {5, {GameEvents::EVENT_SHOW_NEXT_JUMP}},
    };
    // Two of the cases each move on by a round, so the game needs more rounds than the default of
    // 2.
    g->set_nrOfRounds(10);
    for (const Case& c : cases) {
        jump->set_phase(c.phase);
        // Read before the tap, because the tap itself may raise the round.
        const int round = g->get_round();
        EventLog log(kJumpEvents);
        touch(GameEvents::EVENT_TOUCH_BEGAN, 100, 50);
        EXPECT_TRUE(g->get_touchDown());
        EXPECT_EQ(log.posted, c.posted) << "phase " << c.phase;
        if (c.phase <= 2) {
            EXPECT_EQ(g->get_touchStart(), (kite::Vec2{100, 50}));
            EXPECT_EQ(g->get_touchNow(), (kite::Vec2{100, 50}));
        }
        // The tap after a landing moves on to the next jump, which starts idle.
        EXPECT_EQ(g->get_round(), c.phase >= 4 ? round + 1 : round) << "phase " << c.phase;
        touch(GameEvents::EVENT_TOUCH_ENDED, 100, 50);
        EXPECT_FALSE(g->get_touchDown());
    }
}

// The swipe is twice the way from the touch start, limited to 300 on each axis. Left and up are
// positive: from (200, 100) to (210, 130) gives (-20, 60).
TEST_F(TouchRouting, SwipesSteerOnlyInFlight) {
    jump->set_phase(2);
    touch(GameEvents::EVENT_TOUCH_BEGAN, 200, 100);
    struct Case {
        float x, y;
        kite::Vec2 swipe;
    } cases[] = {
        {0, 100, {300, 0}},     // 200 points to the left: 400, limited
        {210, 130, {-20, 60}},  // right and up
        {200, -100, {0, -300}}, // far down
        {260, 70, {-120, -60}},
    };
    for (const Case& c : cases) {
        touch(GameEvents::EVENT_TOUCH_MOVED, c.x, c.y);
        EXPECT_EQ(g->get_swipe(), c.swipe) << c.x << ", " << c.y;
        EXPECT_EQ(g->get_touchNow(), (kite::Vec2{c.x, c.y}));
    }
    for (int phase : {0, 1, 3, 4, 5}) {
        jump->set_phase(phase);
        touch(GameEvents::EVENT_TOUCH_MOVED, 10, 10);
        // Outside phase 2 a move is ignored, so swipe and touch point keep the values of the last
        // row above. Changing that row means changing these numbers too.
        EXPECT_EQ(g->get_swipe(), (kite::Vec2{-120, -60})) << "phase " << phase;
        EXPECT_EQ(g->get_touchNow(), (kite::Vec2{260, 70})) << "phase " << phase;
    }
}

// Landing starts only with no finger down, air state 1 and phase 2; the last four rows each break
// one of these conditions. At distance 30 the landing also counts as too early, at 40 it does not.
TEST_F(TouchRouting, ReleaseInFlightStartsTheLanding) {
    struct Case {
        bool fingerDown;
        int airState, phase;
        float distance;
        std::vector<std::string> posted;
        int phaseAfter;
    } cases[] = {
        {false, 1, 2, 30, {GameEvents::EVENT_JUMP_PHASE_LANDING, GameEvents::EVENT_TOO_EARLY_FOR_LANDING}, 3},
        {false, 1, 2, 40, {GameEvents::EVENT_JUMP_PHASE_LANDING}, 3},
        {true, 1, 2, 120, {}, 2},
        {false, 0, 2, 120, {}, 2},
        {false, 1, 1, 120, {}, 1},
        {false, 1, 3, 120, {}, 3},
    };
    for (const Case& c : cases) {
        jump->set_phase(c.phase);
        jump->set_airState(c.airState);
        jump->set_distance(c.distance);
        if (c.fingerDown) {
            touch(GameEvents::EVENT_TOUCH_BEGAN, 0, 0);
        }
        EventLog log(kJumpEvents);
        const float before = g->get_time();
        g->onTick(1.0f / 60);
        // Game time advances by the tick in every case, whether or not a landing begins.
        EXPECT_FLOAT_EQ(g->get_time(), before + 1.0f / 60);
        EXPECT_EQ(log.posted, c.posted) << c.distance << " " << c.fingerDown;
        EXPECT_EQ(jump->get_phase(), c.phaseAfter);
        touch(GameEvents::EVENT_TOUCH_ENDED, 0, 0);
    }
}

TEST_F(TouchRouting, CallsIntoMissingLayersAreSafe) {
    ASSERT_EQ(g->get_gameLayer(), nullptr);
    ASSERT_EQ(g->get_scoreLayer(), nullptr);
    // Too little energy for a start, so the tap goes down the path that refuses the jump, and the
    // phase can stay 0.
    g->set_energy(10);
    touch(GameEvents::EVENT_TOUCH_BEGAN, 1, 1);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_TOUCH_BEGAN, nullptr);
    g->onNextJump();
    g->updateSponsor();
    EXPECT_EQ(jump->get_phase(), 0);
}

} // namespace
