/*
 * Drives a jump from reset to the table edge and checks the wobble draws, the start tap, the
 * grading of the takeoff tap and the sink it leads to. Most tests place the jumper with setters
 * instead of playing the in-run, then run a handler or a single step and compare the state and the
 * recorded events. The pieces form a chain: the tap's distance from the ideal point becomes the
 * timing error, and the step over the edge turns that error into the sink. The jump, hill and game
 * manager come from the shared fixture, so the table tests reset the jump for each case.
 */
#include "JumpFixture.h"

#include "core/Random48.h"

#include <cstdlib>

namespace {

using JumpTakeoff = JumpFixture;

TEST_F(JumpTakeoff, ResetSeatsTheFigureBeforeDrawingTheWobble) {
    // The figure's head idle draws three numbers of the shared stream when it is seated; the wobble
    // takes the first three of the jump's own stream and leaves the shared one alone.
    srand48(42);
    // Four values are noted in advance: three that seating uses up, and r[3], the value the shared
    // stream must give next. Dividing by 2^31 brings lrand48 into 0 up to, but not including, 1.
    double r[4];
    for (double& d : r) {
        d = lrand48() / 2147483648.0;
    }
    constexpr uint64_t kSeed = 0x5EED5EED5EED;
    // A second generator with the same seed replays the jump's own stream, so w holds the very
    // numbers the reset will draw.
    Random48 own(kSeed);
    double w[3];
    for (double& d : w) {
        d = own.draw();
    }
    // The draws above moved the shared stream on. Without seeding it again r[3] would not match.
    srand48(42);
    jump->jumpReset(kSeed);
    EXPECT_FLOAT_EQ(jump->get_wobbleAmplitude(), static_cast<float>(0.1 + 0.2 * w[0]));
    EXPECT_FLOAT_EQ(jump->get_wobbleFrequency(), static_cast<float>(1 + 4 * w[1]));
    // The phase takes one of two values by the sign of 2w - 1: a draw of 0.7 gives 0, a draw of
    // 0.5 or less gives pi.
    EXPECT_FLOAT_EQ(jump->get_wobblePhase(), 2 * w[2] - 1 > 0 ? 0.0f : 3.14159265f);
    // A fourth shared draw equal to r[3] proves that the reset took exactly three numbers from
    // this stream.
    EXPECT_EQ(lrand48() / 2147483648.0, r[3]);
}

// A full telemark landing comes first so that the fields hold something to clear; the two ASSERT
// lines make sure it did.
TEST_F(JumpTakeoff, ResetClearsTheLastJump) {
    prepareTouchdown(3, 60, 0.2f, 150, 2);
    touchdown();
    ASSERT_EQ(jump->get_phase(), 4);
    ASSERT_TRUE(jump->get_telemark());
    EventRecorder events;
    jump->jumpReset(gm->drawJumpSeed());
    EXPECT_EQ(events.names(), std::vector<std::string>{GameEvents::EVENT_JUMP_PHASE_IDLE});
    EXPECT_EQ(jump->get_phase(), 0);
    EXPECT_FLOAT_EQ(jump->get_x(), site->startX);
    EXPECT_FLOAT_EQ(jump->get_y(), site->calculateGroundY(site->startX));
    EXPECT_FLOAT_EQ(jump->get_groundY(), jump->get_y());
    EXPECT_FLOAT_EQ(jump->get_skiAngle(), site->calculateGroundAngle(site->startX));
    EXPECT_FLOAT_EQ(jump->get_speed(), 0);
    EXPECT_FLOAT_EQ(jump->get_distance(), 0);
    EXPECT_FLOAT_EQ(jump->get_style(), 0);
    // 0.5 stands for no accepted tap. It is worse than any graded tap, whose error is capped at
    // 0.2.
    EXPECT_FLOAT_EQ(jump->get_timingError(), 0.5f);
    EXPECT_FALSE(jump->get_telemark());
    EXPECT_FALSE(jump->get_jumped());
    EXPECT_FALSE(jump->get_reportDistance());
    EXPECT_FALSE(jump->get_newRecord());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(jump->get_styleMarks()[i], 0);
    }
    EXPECT_EQ(gm->get_jumper()->get_pose(), 0);
    // The seed is not fixed here, so only the ranges can be checked: 0.1 + 0.2w and 1 + 4w for a
    // draw w from 0 to below 1.
    EXPECT_GE(jump->get_wobbleAmplitude(), 0.1f);
    EXPECT_LT(jump->get_wobbleAmplitude(), 0.3f);
    EXPECT_GE(jump->get_wobbleFrequency(), 1.0f);
    EXPECT_LT(jump->get_wobbleFrequency(), 5.0f);
}

TEST_F(JumpTakeoff, StartTapStartsTheInrun) {
    EventRecorder events;
    start();
    EXPECT_EQ(jump->get_phase(), 1);
    EXPECT_EQ(jump->get_airState(), 0);
    EXPECT_EQ(gm->get_jumper()->get_pose(), 1);
    const std::vector<std::string> expected = {
        GameEvents::EVENT_TOUCH_BEGAN,      GameEvents::EVENT_JUMP_START, GameEvents::EVENT_JUMP_PHASE_INIT,
        GameEvents::EVENT_JUMP_STATUS_RAMP, GameEvents::EVENT_ZOOM_OUT,   GameEvents::EVENT_TOUCH_ENDED};
    // The start events lie between touch began and touch ended, so the in-run starts on the press
    // and not on the release.
    EXPECT_EQ(events.names(), expected);
    frame();
    EXPECT_GT(jump->get_x(), site->startX);
    EXPECT_FLOAT_EQ(jump->get_y(), site->calculateGroundY(jump->get_x()));
    // After one frame the height already belongs to the new x, while the flight angle is still
    // that of the start position.
    EXPECT_FLOAT_EQ(jump->get_flightAngle(), site->calculateGroundAngle(site->startX));
}

struct TapCase {
    const char* name;
    int phase;
    // Where the jumper is at the tap: ofT * T + ofI * I + offset (hill XL: T 2.6, I 2.47).
    float ofT, ofI, offset;
    bool accepted;
    float timingError;
};

const TapCase kTaps[] = {
    {"at 0.7 T exactly: too early", 1, 0.7f, 0, 0, false, 0.5f},
    {"just after 0.7 T: graded, the error capped", 1, 0.7f, 0, 1e-6f, true, 0.2f},
    {"at the ideal point", 1, 0, 1, 0, true, 0},
    {"1% of I early", 1, 0, 1, -0.0247f, true, 0.02f},
    {"2% of I late", 1, 0, 1, 0.0494f, true, 0.04f},
    {"after the table edge", 2, 1, 0, 0.1f, true, 0.1862f},
};

TEST_F(JumpTakeoff, TakeoffTapIsGradedByTheDistanceToTheIdealPoint) {
    for (const TapCase& c : kTaps) {
        SCOPED_TRACE(c.name);
        jump->jumpReset(gm->drawJumpSeed());
        jump->set_phase(c.phase);
        const float x = c.ofT * site->takeoffX + c.ofI * site->idealTakeoffX + c.offset;
        jump->set_x(x);
        EventRecorder events;
        // The post puts the tap itself into the recording; the direct call below is what grades
        // it.
        kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_JUMP);
        jump->onJumpJump();
        EXPECT_EQ(jump->get_jumped(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(events.names(), (std::vector<std::string>{GameEvents::EVENT_JUMP_JUMP,
                                                                GameEvents::EVENT_TOO_EARLY_FOR_JUMP}));
            EXPECT_FLOAT_EQ(jump->get_timingError(), 0.5f);
            continue;
        }
        const float e = site->idealTakeoffX - x;
        EXPECT_NEAR(jump->get_timingError(), c.timingError, 1e-4);
        // This has to be an ASSERT, because the lines below read the second recorded event.
        ASSERT_EQ(events.names(),
                  (std::vector<std::string>{GameEvents::EVENT_JUMP_JUMP, GameEvents::EVENT_COMMENT_TIMING}));
        // The event carries the signed distance, positive for early and negative for late, next to
        // the unsigned error.
        EXPECT_FLOAT_EQ(events.posted[1].pair.x, e);
        EXPECT_FLOAT_EQ(events.posted[1].pair.y, jump->get_timingError());
    }
}

TEST_F(JumpTakeoff, OnlyTheFirstAcceptedTapCounts) {
    jump->set_phase(1);
    jump->set_x(0.5f * site->takeoffX);
    EventRecorder events;
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_JUMP);
    jump->onJumpJump();
    EXPECT_FALSE(jump->get_jumped());
    jump->set_x(site->idealTakeoffX);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_JUMP);
    jump->onJumpJump();
    jump->set_x(site->takeoffX);
    kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_JUMP);
    jump->onJumpJump();
    EXPECT_TRUE(jump->get_jumped());
    EXPECT_FLOAT_EQ(jump->get_timingError(), 0);
    EXPECT_EQ(events.count(GameEvents::EVENT_TOO_EARLY_FOR_JUMP), 1u);
    EXPECT_EQ(events.count(GameEvents::EVENT_COMMENT_TIMING), 1u);
}

// Worked rows: XL 0.025 * 0.5 = 0.0125, S 0.1 * 0.2 - 0.002 = 0.018, XS 0.1 * 0.5 - 0.003 = 0.047.
// A perfect tap on M still leaves its base of 0.005.
struct SinkCase {
    jumpSiteType_Def hill;
    float timingError;
    float sink;
};

// The sink at the table edge: the hill's factor times the timing error plus its base.
const SinkCase kSinks[] = {
    {JUMP_SITE_XL, 0.5f, 0.0125f}, {JUMP_SITE_XL, 0, 0},         {JUMP_SITE_M, 0, 0.005f},
    {JUMP_SITE_S, 0.2f, 0.018f},   {JUMP_SITE_XS, 0.5f, 0.047f}, {JUMP_SITE_L, 0.1f, 0.0025f},
};

TEST_F(JumpTakeoff, TableEdgeSetsTheSinkFromTheTimingError) {
    for (const SinkCase& c : kSinks) {
        SCOPED_TRACE(testing::Message() << "hill " << c.hill << " error " << c.timingError);
        site->type = c.hill;
        site->initJumpSite(c.hill);
        // The reset has to follow the hill change, since it seats the jumper at the start position
        // and ground height of the current hill.
        jump->jumpReset(gm->drawJumpSeed());
        jump->set_phase(1);
        jump->set_airState(0);
        // A tap at the distance from the ideal point that gives the error (the no-tap case keeps 0.5).
        if (c.timingError < 0.5f) {
            jump->set_x(site->idealTakeoffX - c.timingError * site->idealTakeoffX / 2);
            kite::EventDispatcher::instance().post(GameEvents::EVENT_JUMP_JUMP);
            jump->onJumpJump();
            ASSERT_NEAR(jump->get_timingError(), c.timingError, 1e-6);
        }
        jump->set_x(site->takeoffX);
        EventRecorder events;
        jump->step();
        EXPECT_EQ(jump->get_phase(), 2);
        EXPECT_EQ(jump->get_airState(), 1);
        EXPECT_EQ(gm->get_jumper()->get_pose(), 2);
        // Later events of the same step are allowed; only the first two and their order are fixed.
        ASSERT_GE(events.posted.size(), 2u);
        EXPECT_EQ(events.posted[0].name, GameEvents::EVENT_JUMP_STATUS_AIR);
        EXPECT_EQ(events.posted[1].name, GameEvents::EVENT_JUMP_PHASE_FLYING);
        // The same frame flies on: at 7 degrees the fall factor is 1.16.
        const float fall = 60 * kDt * 10.5f * 1.16f / 28000;
        // The first frame's fall is taken off to leave the sink set at the edge. For a kDt of 1/60
        // it is 0.000435, far more than the tolerance.
        EXPECT_NEAR(jump->get_sink() - fall, c.sink, 1e-6);
    }
}

} // namespace
