/*
 * Runs the jump rules from a flight set up by hand and checks what one or a few frames change.
 * Tests of a single rule use putInFlight(), set the fields that matter and call step() directly;
 * those that need the touch state or the figure go through frame(), the whole tick of the game
 * manager. Where events matter, a recorder is created before the frames of interest.
 */
#include "JumpFixture.h"
#include "engine/Director.h"
#include "jump/ViewFollowing.h"

namespace {

using JumpFlight = JumpFixture;

struct SteerCase {
    const char* name;
    kite::Vec2 swipe;
    float startAngle;
    // Change of the flight angle from the steering alone.
    float change;
};

// tan(1.0466666): the steering limit of about 60 degrees of swipe.
const float kMaxTurn = std::tan(1.0466666f);

// The change is the tangent of the steering component / 150, that quotient being limited to
// 1.0466666, and a positive component lowers the angle. {-100, 100} gives -tan(0.667), about
// -0.79, where the horizontal part would have raised it. From 39.5 a full turn of about 1.73 would
// end at 41.23, so the cap at 40 leaves 0.5.
const SteerCase kSteering[] = {
    {"no swipe", {0, 0}, 15, 0},
    {"up, the limit", {0, 300}, 15, -kMaxTurn},
    {"down, the limit", {0, -300}, 15, kMaxTurn},
    {"the larger component steers", {150, 40}, 15, -std::tan(1.0f)},
    {"the vertical one on a tie", {-100, 100}, 15, -std::tan(100.0f / 150)},
    {"capped at 40 degrees", {0, -300}, 39.5f, 0.5f},
    {"capped at -120 degrees", {0, 300}, -119.5f, -0.5f},
};

TEST_F(JumpFlight, SwipesSteerTheFlightAngleAndDecay) {
    for (const SteerCase& c : kSteering) {
        SCOPED_TRACE(c.name);
        // The same frame without steering, to take away the wobble of the flight itself.
        putInFlight(4, 5);
        jump->set_flightAngle(c.startAngle);
        gm->set_swipe({0, 0});
        jump->step();
        const float unsteered = jump->get_flightAngle();

        // The first step has changed the flight, so it is set up again: both steps must start
        // alike for their difference to be the steering.
        putInFlight(4, 5);
        jump->set_flightAngle(c.startAngle);
        gm->set_swipe(c.swipe);
        jump->step();
        EXPECT_NEAR(jump->get_flightAngle() - unsteered, c.change, 2e-4);
        EXPECT_FLOAT_EQ(gm->get_swipe().x, c.swipe.x * 0.9f);
        EXPECT_FLOAT_EQ(gm->get_swipe().y, c.swipe.y * 0.9f);
    }
}

TEST_F(JumpFlight, NoSteeringOutsideTheFlyingPhase) {
    putInFlight(4, 5);
    jump->set_phase(3);
    gm->set_swipe({0, 300});
    jump->step();
    // The swipe keeps its full 300; in phase 2 one frame would bring it down to 270.
    EXPECT_FLOAT_EQ(gm->get_swipe().y, 300);
}

TEST_F(JumpFlight, MilestonesFireOncePerJumpAndOnePerFrame) {
    putInFlight(4, 5);
    // 250 m lies past all three marks at once, yet each frame posts one of them, lowest first, and
    // the last two frames post none.
    jump->set_distance(250);
    EventRecorder events;
    const std::vector<const char*> milestones = {GameEvents::EVENT_JUMP_100M, GameEvents::EVENT_JUMP_200M,
                                                 GameEvents::EVENT_JUMP_240M, nullptr, nullptr};
    for (const char* expected : milestones) {
        events.clear();
        jump->step();
        const size_t posted = events.count(GameEvents::EVENT_JUMP_100M) +
                              events.count(GameEvents::EVENT_JUMP_200M) +
                              events.count(GameEvents::EVENT_JUMP_240M);
        EXPECT_EQ(posted, expected ? 1u : 0u);
        if (expected) {
            EXPECT_EQ(events.count(expected), 1u) << expected;
        }
        EXPECT_EQ(events.count(GameEvents::EVENT_UPDATE_DISTANCE), 1u);
    }
    EXPECT_TRUE(jump->get_passed100() && jump->get_passed200() && jump->get_passed240());
}

TEST_F(JumpFlight, DistanceIsThePathLengthOfTheGroundPassed) {
    putInFlight(4, 5);
    // This step brings groundY up to date, which putInFlight() leaves alone; the distance is then
    // zeroed so that the second step measures a single segment. A move of 0.03 by 0.04 hill units
    // would count 9.3 * 0.05 = 0.465 m.
    jump->step();
    const float x0 = jump->get_x();
    const float g0 = jump->get_groundY();
    jump->set_distance(0);
    jump->step();
    const float dx = jump->get_x() - x0;
    const float dy = jump->get_groundY() - g0;
    EXPECT_FLOAT_EQ(jump->get_distance(), 9.3f * std::sqrt(dx * dx + dy * dy));
    EXPECT_FLOAT_EQ(jump->get_groundY(), site->calculateGroundY(jump->get_x()));
}

TEST_F(JumpFlight, StyleGrowsInsideTheBandAndShrinksOutside) {
    for (float angle : {-5.1f, -4.9f, 15.0f, 24.9f, 25.1f}) {
        SCOPED_TRACE(angle);
        putInFlight(4, 5);
        jump->set_phase(3); // no wobble: the angle holds through the frame
        jump->set_style(1);
        jump->set_flightAngle(angle);
        jump->step();
        const bool inside = angle - 15 >= -20 && angle - 15 <= 10;
        EXPECT_FLOAT_EQ(jump->get_style(), inside ? 1.01f : 0.985f);
    }
}

TEST_F(JumpFlight, ReleaseStartsTheLandingPose) {
    // The tap leaves the finger up, so the first frame after putInFlight() finds it released and
    // turns the flight into a landing. At 5 above the ground that is too early.
    start();
    frame();
    putInFlight(4, 5);
    jump->set_flightAngle(10);
    jump->set_skiAngle(-10);
    EventRecorder events;
    frame();
    EXPECT_EQ(jump->get_phase(), 3);
    ASSERT_GE(events.posted.size(), 2u);
    EXPECT_EQ(events.posted[0].name, GameEvents::EVENT_JUMP_PHASE_LANDING);
    EXPECT_EQ(events.posted[1].name, GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
    EXPECT_FLOAT_EQ(jump->get_landingStartTime(), gm->get_time());
    EXPECT_FLOAT_EQ(jump->get_animAngleTarget(), -30);
    // The pose would take 0.3 s at this frame rate; each frame's step is 5 % smaller.
    EXPECT_FLOAT_EQ(jump->get_animAngleStep(), -(10.0f + 30) / 60 / 0.3f * 0.95f);
    // The skis turn from -10 to 45 degrees: 55 / 60 / 0.3 is 3.06 a frame, 2.90 after the 5 %.
    EXPECT_FLOAT_EQ(jump->get_animSkiStep(), -(-10.0f - 45) / 60 / 0.3f * 0.95f);
    ASSERT_TRUE(runUntil([&] { return !jump->get_landingAnimation(); }, 120));
    EXPECT_NEAR(jump->get_flightAngle(), -30, 1.5);
}

TEST_F(JumpFlight, TutorialStepsShowOnce) {
    jump->set_tutorial(true);
    EventRecorder events;
    start();
    ASSERT_TRUE(runUntil([&] { return jump->get_x() > 0.75f * site->takeoffX; }));
    frame();
    EXPECT_EQ(events.count(GameEvents::EVENT_SHOW_TUTORIAL_2), 1u);
    EXPECT_EQ(events.count(GameEvents::EVENT_SHOW_TUTORIAL_3), 1u);
    EXPECT_EQ(events.count(GameEvents::EVENT_SHOW_TUTORIAL_4), 0u);
    // Two frames in the air must give step four once, and step three, already shown on the in-run,
    // must not come again.
    putInFlight(1.5f * site->takeoffX, 0.5f);
    frame();
    frame();
    EXPECT_EQ(events.count(GameEvents::EVENT_SHOW_TUTORIAL_3), 1u);
    EXPECT_EQ(events.count(GameEvents::EVENT_SHOW_TUTORIAL_4), 1u);
}

TEST_F(JumpFlight, ZoomInOnceWhenPassingSevenTenthsOfTheLandingZone) {
    EventRecorder events;
    putInFlight(0.7f * site->landingEndX - 0.001f, 5, 400);
    for (int i = 0; i < 5; ++i) {
        jump->step();
    }
    EXPECT_GT(jump->get_x(), 0.7f * site->landingEndX);
    EXPECT_EQ(events.count(GameEvents::EVENT_ZOOM_IN), 1u);
}

TEST_F(JumpFlight, FigureFollowsTheViewEveryFrame) {
    start();
    for (int i = 0; i < 3; ++i) {
        frame();
        // The view is worked out from x and y after the frame and compared exactly, so the tick
        // has to place the figure after moving the jumper.
        const ViewFollowing view = ViewFollowing::place(jump->get_x(), jump->get_y(), site->landingEndX,
                                                        kite::Director::instance().getVisibleSize());
        EXPECT_EQ(gm->get_jumper()->get_jumperSprite()->getPosition(), view.figure);
    }
}

} // namespace
