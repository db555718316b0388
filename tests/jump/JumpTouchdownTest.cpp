/*
 * Checks what a touchdown decides and stores: telemark, landing or fall, the distance cut, style
 * marks, points, experience, energy and the personal best. A test sets up a jumper about to land
 * with prepareTouchdown, giving phase, relative ski angle, seconds since the release, metres and
 * style, then runs touchdown and reads the jump and the game manager. Recorders are created after
 * the setup so that they hold the landing's own events. Tests that depend on drawn marks seed the
 * shared random stream between setup and touchdown, because the setup may draw from it too.
 */
#include "JumpFixture.h"

#include <cstdlib>

namespace {

using JumpTouchdown = JumpFixture;

// The nextafter rows are the closest floats outside the range, so they pin both ends of it to the
// last bit.
struct HeldCase {
    float held;
    bool telemark;
};

// Seconds between the release and the touchdown; 0.1 s to 0.3 s, both included, is a telemark.
const HeldCase kHeld[] = {
    {0.05f, false}, {std::nextafter(0.1f, 0.0f), false}, {0.1f, true},  {0.2f, true},
    {0.3f, true},   {std::nextafter(0.3f, 1.0f), false}, {1.0f, false},
};

TEST_F(JumpTouchdown, TelemarkWhenTheSkisMeetTheSnowSoonAfterTheRelease) {
    for (const HeldCase& c : kHeld) {
        SCOPED_TRACE(c.held);
        prepareTouchdown(3, 60, c.held, 150);
        EventRecorder events;
        touchdown();
        EXPECT_EQ(jump->get_airState(), 2);
        EXPECT_EQ(jump->get_telemark(), c.telemark);
        EXPECT_EQ(events.count(GameEvents::EVENT_JUMP_TELEMARK), c.telemark ? 1u : 0u);
        EXPECT_EQ(gm->get_jumper()->get_pose(), c.telemark ? 5 : 4);
        // 150 m is short of 0.8 K: the base is 0.8 * 14.5; a telemark adds one.
        EXPECT_FLOAT_EQ(jump->get_style(), 11.6f + (c.telemark ? 1 : 0));
    }
}

// Phase 3 means the jumper has released, phase 2 that he is still holding. rel is the ski angle
// against the ground in degrees. Poses: 4 is a landing, 6 a fall on the seat, 7 on the back, 8 on
// the face.
struct LandingCase {
    const char* name;
    int phase;
    float rel;
    bool valid;
    int pose;
};

// A landing needs a release and an angle strictly between 45 and 90. The pose of a fall follows
// from the angle alone: face at 60 and below, seat from 70 to 120, back above. So 60 degrees lands
// cleanly after a release but ends on the face while holding.
const LandingCase kLandings[] = {
    {"45 is a fall, on the face", 3, 45, false, 8},
    {"just above 45", 3, std::nextafter(45.0f, 90.0f), true, 4},
    {"clean", 3, 60, true, 4},
    {"just below 90", 3, std::nextafter(90.0f, 0.0f), true, 4},
    {"90 is a fall, on the seat", 3, 90, false, 6},
    {"120 still on the seat", 3, 120, false, 6},
    {"above 120 on the back", 3, std::nextafter(120.0f, 180.0f), false, 7},
    {"steep: on the face", 3, 30, false, 8},
    {"still holding: a fall at any angle", 2, 60, false, 8},
    {"still holding, seat", 2, 70, false, 6},
};

TEST_F(JumpTouchdown, LandingAngleAndReleaseDecideBetweenLandingAndFall) {
    for (const LandingCase& c : kLandings) {
        SCOPED_TRACE(c.name);
        // A full second since the release rules out a telemark, so a valid landing shows pose 4
        // and gains no extra style point.
        prepareTouchdown(c.phase, c.rel, 1, 150, 2);
        // Energy and ground angle are read before the touchdown, which takes the energy and copies
        // the ground angle into the flight angle.
        const int energy = gm->get_energy();
        const float ground = site->calculateGroundAngle(jump->get_x());
        EventRecorder events;
        touchdown();
        EXPECT_EQ(jump->get_airState(), c.valid ? 2 : 3);
        EXPECT_EQ(events.count(GameEvents::EVENT_JUMP_STATUS_LAND_OK), c.valid ? 1u : 0u);
        EXPECT_EQ(events.count(GameEvents::EVENT_JUMP_STATUS_LAND_FAILED), c.valid ? 0u : 1u);
        EXPECT_EQ(gm->get_jumper()->get_pose(), c.pose);
        EXPECT_EQ(gm->get_valid(0, 0), c.valid);
        if (!c.valid) {
            EXPECT_TRUE(jump->get_freezeRotation());
        }
        EXPECT_EQ(jump->get_phase(), 4);
        EXPECT_FLOAT_EQ(jump->get_flightAngle(), ground);
        EXPECT_FLOAT_EQ(jump->get_skiAngle(), 0);
        // Every jump costs 200 energy, once, landed or not; a fall costs 5 of style.
        EXPECT_EQ(gm->get_energy(), energy - 200);
        // 0.8 * 14.5 = 11.6 plus the 2 collected in the air makes 13.6 for a landing and 8.6 for a
        // fall.
        EXPECT_FLOAT_EQ(jump->get_style(), 11.6f + 2 - (c.valid ? 0 : 5));
        // The last jump's distance carries the fall in its sign: 150 m landed, -150 m fallen.
        EXPECT_FLOAT_EQ(gm->get_lastJumpDistance(), c.valid ? 150 : -150);
    }
}

struct LimitCase {
    float metres;
    bool cut;
};

// The limit itself, 259.5, still counts in full; the cut starts above it.
const LimitCase kLimits[] = {{259.4f, false}, {259.5f, false}, {259.6f, true}, {400, true}};

TEST_F(JumpTouchdown, DistanceBeyondTheHillsLimitIsCutWithinTwoMetres) {
    for (const LimitCase& c : kLimits) {
        SCOPED_TRACE(c.metres);
        prepareTouchdown(3, 60, 1, c.metres);
        EventRecorder events;
        touchdown();
        EXPECT_EQ(events.count(GameEvents::EVENT_UPDATE_DISTANCE), c.cut ? 1u : 0u);
        if (c.cut) {
            // The exact result of the cut is left open. Anything above 257.5 and up to 259.5
            // passes, also for a 400 m jump.
            EXPECT_LE(jump->get_distance(), 259.5f);
            EXPECT_GT(jump->get_distance(), 257.5f);
        } else {
            EXPECT_FLOAT_EQ(jump->get_distance(), c.metres);
        }
        // The stored result must be the distance after the cut, not the one flown.
        EXPECT_FLOAT_EQ(gm->get_distance(0, 0), jump->get_distance());
    }
}

struct MarksCase {
    const char* name;
    float metres;
    float style;
    // The marks the judges should give (the seed is searched for); empty when any draw gives them.
    std::vector<float> wanted;
    // A negative sign marks a dropped mark; its size is kept, so the text can still show all five.
    // Among equal marks the first lowest and the last highest are dropped, as with the two 18.0
    // marks of the worked example.
    float stored[5];
    // Points are (metres - K) * 1.2 + 120 plus the three kept marks. For 210 m and K 200: 12 + 120
    // + 17 + 18 + 17.5 = 184.5. At 100 m the distance part is -120 + 120 = 0, which leaves the
    // marks, 34.
    float points;
    const char* text;
};

// The marks spread up to one point around the base, which is 14.5 + 3 = 17.5 in the first two
// rows. In the third the base is 21.5, so even the lowest draw is above 20 and is capped there;
// this is why any seed will do.
const MarksCase kMarks[] = {
    {"the worked example: 210 m, style 3",
     210,
     3,
     {17.0f, 18.0f, 16.5f, 17.5f, 18.0f},
     {17.0f, 18.0f, -16.5f, 17.5f, -18.0f},
     184.5f,
     "17.00  18.00  16.50  17.50  18.00"},
    {"five equal marks: the first is dropped low, the last high",
     210,
     3,
     {17.0f, 17.0f, 17.0f, 17.0f, 17.0f},
     {-17.0f, 17.0f, 17.0f, 17.0f, -17.0f},
     183.0f,
     "17.00  17.00  17.00  17.00  17.00"},
    {"all at the top of the scale",
     210,
     7,
     {},
     {-20.0f, 20.0f, 20.0f, 20.0f, -20.0f},
     192.0f,
     "20.00  20.00  20.00  20.00  20.00"},
    {"short of 0.8 K counts as 0.8 K for style",
     100,
     0,
     {11.5f, 11.0f, 12.0f, 11.5f, 11.0f},
     {11.5f, -11.0f, -12.0f, 11.5f, 11.0f},
     34.0f,
     "11.50  11.00  12.00  11.50  11.00"},
};

TEST_F(JumpTouchdown, JudgesMarksDropTheLowestAndHighestAndMakeThePoints) {
    for (const MarksCase& c : kMarks) {
        SCOPED_TRACE(c.name);
        // Find a seed under which this touchdown draws the wanted marks, then land with it.
        long seed = 1;
        // Each try needs a fresh setup, because the touchdown before it has already scored and
        // changed the jump. Seeding comes last before the touchdown, so nothing the setup draws
        // can shift the marks.
        for (; seed < 200000; ++seed) {
            prepareTouchdown(3, 60, 1, c.metres, c.style);
            srand48(seed);
            touchdown();
            const float* marks = jump->get_styleMarks();
            // The sizes are compared because two of the marks are stored negative.
            if (c.wanted.empty() ||
                std::equal(c.wanted.begin(), c.wanted.end(), marks,
                           [](float want, float got) { return want == std::fabs(got); })) {
                break;
            }
        }
        // Without this stop the checks below would run on the marks of the last failed try.
        ASSERT_LT(seed, 200000) << "no seed gives these marks";
        for (int i = 0; i < 5; ++i) {
            EXPECT_FLOAT_EQ(jump->get_styleMarks()[i], c.stored[i]) << "mark " << i;
        }
        EXPECT_NEAR(gm->get_points(0, 0), c.points, 1e-4);
        EXPECT_NEAR(gm->get_lastJumpPoints(), c.points, 1e-4);
        EXPECT_EQ(gm->get_lastJumpPlayer(), 0);
        EXPECT_EQ(gm->get_judgesMarks(), c.text);
    }
}

TEST_F(JumpTouchdown, FallScoresLikeALandingWithFiveLessStyle) {
    prepareTouchdown(2, 60, 1, 210, 3);
    // A fixed seed makes the run repeatable; the checks below depend on the range of the marks,
    // not on their exact values.
    srand48(5);
    touchdown();
    // The marks are drawn around the base: distance part 14.5 plus the style account, less 5.
    EXPECT_FLOAT_EQ(jump->get_style(), 14.5f + 3 - 5);
    float kept = 0;
    int dropped = 0;
    for (int i = 0; i < 5; ++i) {
        const float m = jump->get_styleMarks()[i];
        // Dropped marks are negative and add nothing, so kept ends up as the sum of the three that
        // count.
        kept += m > 0 ? m : 0;
        dropped += m < 0;
        // The base is 12.5, so the marks lie between 11.5 and 13.5.
        EXPECT_GE(std::fabs(m), 11.5f);
        EXPECT_LE(std::fabs(m), 13.5f);
    }
    EXPECT_EQ(dropped, 2);
    // The distance part is the same as for a landing: 10 m beyond K at 1.2 points each, plus 120.
    EXPECT_NEAR(gm->get_points(0, 0), 1.2f * 10 + 120 + kept, 1e-4);
    EXPECT_FALSE(gm->get_valid(0, 0));
    // In the results table a fall keeps its positive distance, with the valid flag telling it
    // apart.
    EXPECT_FLOAT_EQ(gm->get_distance(0, 0), 210);
}

struct RewardCase {
    const char* name;
    int players;
    // The last reward day, as days before today (-1: never, day 0).
    int daysAgo;
    bool rewarded;
    float reward;
};

const RewardCase kRewards[] = {
    {"yesterday", 1, 1, true, 1000},
    {"two days ago", 1, 2, true, 500},
    {"three days ago", 1, 3, true, 333},
    {"never: the whole day number", 1, -1, true, 1000 / JumpFixture::kToday},
    {"today already", 1, 0, false, 0},
    {"no reward in a game of two", 2, 1, false, 0},
};

struct ExperienceCase {
    const char* name;
    int players;
    int mode;
    int phase;
    float held;
    float metres;
    int experience;
};

// The rows add up from one point for landing, one for a telemark and a distance part: 0 at 100 m,
// 1 at 120 m and 150 m, 3 at 250 m. A telemark at 250 m makes 1 + 1 + 3 = 5, a fall there 3. In
// mode 0 more than one player means no experience; modes 1 and 2 ignore a player count left from
// an earlier game.
const ExperienceCase kExperience[] = {
    {"landing at 150 m", 1, 0, 3, 1, 150, 2},
    {"telemark at 250 m", 1, 0, 3, 0.2f, 250, 5},
    {"fall at 250 m", 1, 0, 2, 1, 250, 3},
    {"fall at 120 m", 1, 0, 2, 1, 120, 1},
    {"landing at 100 m exactly", 1, 0, 3, 1, 100, 1},
    {"two players: none", 2, 0, 3, 0.2f, 250, 0},
    {"tournament jump after a game of two", 2, 2, 3, 0.2f, 250, 5},
    {"tournament practice after a game of three", 3, 1, 3, 1, 150, 2},
};

TEST_F(JumpTouchdown, ExperienceForLandingTelemarkAndDistance) {
    for (const ExperienceCase& c : kExperience) {
        SCOPED_TRACE(c.name);
        gm->set_nrOfPlayers(c.players);
        gm->set_gameMode(c.mode);
        gm->set_lastDay(kToday);
        prepareTouchdown(c.phase, 60, c.held, c.metres);
        // The game manager lives on through the loop, so the checks compare the change and not the
        // total.
        const int experience = gm->get_experience();
        const int energy = gm->get_energy();
        touchdown();
        EXPECT_EQ(gm->get_experience(), experience + c.experience);
        EXPECT_EQ(gm->get_energy(), energy - 200);
        // The distance is reported only for a landing that earned experience; a fall at 250 m
        // earns 3 points but reports nothing.
        EXPECT_EQ(jump->get_reportDistance(), c.experience > 0 && c.phase == 3);
    }
}

TEST_F(JumpTouchdown, PersonalBestAndLatestDistance) {
    prepareTouchdown(3, 60, 1, 150);
    touchdown();
    EXPECT_TRUE(jump->get_newRecord());
    EXPECT_FLOAT_EQ(gm->get_maxDistance(), 150);
    EXPECT_FLOAT_EQ(gm->get_lastestDistance(), 150);
    EXPECT_FALSE(gm->get_firstGame());

    // A shorter landing replaces the latest distance and leaves the best one alone.
    prepareTouchdown(3, 60, 1, 140);
    touchdown();
    EXPECT_FALSE(jump->get_newRecord());
    EXPECT_FLOAT_EQ(gm->get_maxDistance(), 150);
    EXPECT_FLOAT_EQ(gm->get_lastestDistance(), 140);

    // A fall is no record and no latest distance.
    prepareTouchdown(2, 60, 1, 200);
    touchdown();
    EXPECT_FALSE(jump->get_newRecord());
    EXPECT_FLOAT_EQ(gm->get_maxDistance(), 150);
    EXPECT_FLOAT_EQ(gm->get_lastestDistance(), 140);
}

TEST_F(JumpTouchdown, NewRecordIsAnnouncedWhenTheOutrunBrakes) {
    prepareTouchdown(3, 60, 1, 150);
    touchdown();
    // The speed gives the outrun something to brake. The recorder starts after the touchdown, so
    // the one announcement counted comes from the braking.
    jump->set_speed(300);
    EventRecorder events;
    // The step limit ends the loop if the jumper does not stop; the speed check below then fails.
    for (int i = 0; i < 2000 && jump->get_speed() > 0; ++i) {
        jump->step();
    }
    EXPECT_EQ(jump->get_speed(), 0);
    EXPECT_EQ(jump->get_phase(), 5);
    EXPECT_EQ(events.count(GameEvents::EVENT_JUMP_NEW_RECORD), 1u);
    EXPECT_EQ(gm->get_jumper()->get_pose(), 9);
}

TEST_F(JumpTouchdown, ResultGoesToThePlayerOnTurn) {
    gm->set_nrOfPlayers(2);
    gm->set_nrOfRounds(2);
    prepareTouchdown(3, 60, 1, 150);
    // Two turns lead through player 1 back to player 0 in round 1. The third gives player 1 of
    // round 1, so neither index is the default 0.
    gm->onNextJump();
    gm->onNextJump();
    ASSERT_EQ(gm->get_currentPlayer(), 0);
    ASSERT_EQ(gm->get_round(), 1);
    gm->onNextJump();
    // The jump is set up by hand for the new turn: over the landing slope, released, at 180 m,
    // with an angle that lands cleanly.
    putInFlight(0.8f * site->landingEndX, 0);
    jump->set_phase(3);
    jump->set_distance(180);
    angleForRelative(60);
    touchdown();
    EXPECT_FLOAT_EQ(gm->get_distance(1, 1), 180);
    EXPECT_TRUE(gm->get_valid(1, 1));
    EXPECT_FLOAT_EQ(gm->get_points(1, 1), gm->get_lastJumpPoints());
    EXPECT_EQ(gm->get_lastJumpPlayer(), 1);
    // A neighbouring entry must stay empty, which shows that the result went to one place.
    EXPECT_FLOAT_EQ(gm->get_points(0, 1), 0);
}

} // namespace
