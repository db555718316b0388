/*
 * Plays jumps through and compares their timing error, distance, validity and order of events.
 * play() fixes the random stream, taps the start bar, puts the finger down at a chosen x, lifts it
 * at a chosen height and runs frames until the jumper stands still in phase 5. Its result is a
 * copy, so a test can reset the game and compare a second jump with the first. The last test
 * breaks jumps off in phases 1 to 3 and checks that their energy cost stays but no result or
 * reward does.
 */
#include "JumpFixture.h"

namespace {

// Whole jumps on hill XL, frame by frame as the game runs them, from the start tap to the end of
// the outrun.
class JumpRun : public JumpFixture {
protected:
    struct Outcome {
        float timingError;
        float distance;
        bool valid;
        std::vector<std::string> events;
    };

    // Taps when the jumper first reaches `tapAt` (never if negative) and keeps the finger down
    // until he is `releaseHeight` above the slope (through the touchdown if negative).
    Outcome play(float tapAt, float releaseHeight) {
        // The same stream for every jump compared: the wobble then differs in nothing.
        gm->setUpJump(0x123456789ABC);
        // Created after setUpJump(), so the list begins with the start tap; its listeners go when
        // play() returns.
        EventRecorder events;
        start();
        if (tapAt >= 0) {
            EXPECT_TRUE(runUntil([&] { return jump->get_x() >= tapAt; }));
            down();
        }
        if (releaseHeight >= 0) {
            // Phase 3 or later also ends the wait, so a landing that has already begun does not
            // keep the loop running to its frame limit.
            EXPECT_TRUE(runUntil([&] {
                return jump->get_phase() >= 3 ||
                       (jump->get_airState() == 1 && jump->get_y() - jump->get_groundY() < releaseHeight);
            }));
            up();
        }
        EXPECT_TRUE(runUntil([&] { return jump->get_phase() == 5 && jump->get_speed() == 0; }));
        return {jump->get_timingError(), jump->get_distance(), gm->get_valid(0, 0), events.names()};
    }

    // An absent name gives names.size(), which compares as later than each recorded event; a
    // caller that indexes with the result has to check it against the size first.
    static size_t indexOf(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    }
};

TEST_F(JumpRun, PerfectTapFliesFurthest) {
    const Outcome perfect = play(site->idealTakeoffX, 0.3f);
    EXPECT_LT(perfect.timingError, 0.012f);
    EXPECT_TRUE(perfect.valid);
    EXPECT_EQ(jump->get_airState(), 2);

    // Brings the game back to its first turn, so the second jump is again stored at (0, 0), where
    // play() reads its validity.
    gm->onGameReset();
    const Outcome late = play(0.995f * site->takeoffX, 0.3f);
    // The error is twice the relative distance from the ideal point at 0.95 of the take-off: 0.045
    // * 2 / 0.95 is about 0.095. The tolerance leaves room for the tap coming on the first frame
    // past the chosen x.
    EXPECT_NEAR(late.timingError, (0.995f - 0.95f) * 2 / 0.95f, 0.015f);
    EXPECT_TRUE(late.valid);

    EXPECT_GT(perfect.distance, late.distance + 5);
    for (const Outcome* o : {&perfect, &late}) {
        const auto& e = o->events;
        EXPECT_EQ(std::count(e.begin(), e.end(), GameEvents::EVENT_JUMP_TOUCHDOWN), 1);
        EXPECT_EQ(std::count(e.begin(), e.end(), GameEvents::EVENT_JUMP_STATUS_AIR), 1);
        EXPECT_EQ(std::count(e.begin(), e.end(), GameEvents::EVENT_TOO_EARLY_FOR_LANDING), 0);
        EXPECT_LT(indexOf(e, GameEvents::EVENT_COMMENT_TIMING),
                  indexOf(e, GameEvents::EVENT_JUMP_STATUS_AIR));
        EXPECT_LT(indexOf(e, GameEvents::EVENT_JUMP_PHASE_LANDING),
                  indexOf(e, GameEvents::EVENT_JUMP_TOUCHDOWN));
        EXPECT_LT(indexOf(e, GameEvents::EVENT_JUMP_STATUS_LAND_OK),
                  indexOf(e, GameEvents::EVENT_SHOW_STANDINGS));
    }
}

TEST_F(JumpRun, NoTapLandsEarlyAndShort) {
    const Outcome none = play(-1, -1);
    EXPECT_FLOAT_EQ(none.timingError, 0.5f);
    const auto& e = none.events;
    const size_t air = indexOf(e, GameEvents::EVENT_JUMP_PHASE_FLYING);
    ASSERT_LT(air, e.size());
    // The finger is up: the frame after the table edge starts the landing, far too early.
    ASSERT_LT(air + 3, e.size());
    EXPECT_EQ(e[air + 1], GameEvents::EVENT_UPDATE_DISTANCE);
    EXPECT_EQ(e[air + 2], GameEvents::EVENT_JUMP_PHASE_LANDING);
    EXPECT_EQ(e[air + 3], GameEvents::EVENT_TOO_EARLY_FOR_LANDING);
    EXPECT_LT(none.distance, 100);
    EXPECT_EQ(std::count(e.begin(), e.end(), GameEvents::EVENT_JUMP_100M), 0);
}

TEST_F(JumpRun, HoldingTheFingerThroughTheTouchdownIsAFall) {
    const int energy = gm->get_energy();
    // With a negative release height up() is not called after the tap, so the landing phase is not
    // entered and the jumper meets the slope still in flight.
    const Outcome held = play(site->idealTakeoffX, -1);
    EXPECT_FALSE(held.valid);
    EXPECT_EQ(jump->get_airState(), 3);
    EXPECT_EQ(std::count(held.events.begin(), held.events.end(), GameEvents::EVENT_JUMP_PHASE_LANDING), 0);
    EXPECT_EQ(std::count(held.events.begin(), held.events.end(), GameEvents::EVENT_JUMP_STATUS_LAND_FAILED),
              1);
    // A fall is stored as a negated distance: 120 m flown would read -120.
    EXPECT_FLOAT_EQ(gm->get_lastJumpDistance(), -held.distance);
    EXPECT_EQ(gm->get_energy(), energy - 200);
    EXPECT_GE(gm->get_jumper()->get_pose(), 6);
    EXPECT_LE(gm->get_jumper()->get_pose(), 8);
    EXPECT_FALSE(jump->get_reportDistance());
}

TEST_F(JumpRun, OutrunBrakesToAStopAfterTheLandingZone) {
    play(site->idealTakeoffX, 0.3f);
    EXPECT_EQ(jump->get_phase(), 5);
    EXPECT_EQ(gm->get_jumper()->get_pose(), 9);
    EXPECT_GT(jump->get_x(), 1.05f * site->landingEndX);
    EXPECT_LE(jump->get_x(), 9.68f + 0.1f);
    EXPECT_FLOAT_EQ(jump->get_y(), site->calculateGroundY(jump->get_x()));
    const auto& played = kite::Audio::instance().playLog();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const kite::PlayRecord& p) { return p.file == "audio/22_stopping.mp3"; }));
    const float x = jump->get_x();
    frame();
    EXPECT_FLOAT_EQ(jump->get_x(), x);
}

TEST_F(JumpRun, TournamentJumpTellsItsStartAndEnd) {
    gm->set_gameMode(2);
    gm->onGameReset();
    const Outcome o = play(site->idealTakeoffX, 0.3f);
    EXPECT_EQ(std::count(o.events.begin(), o.events.end(), GameEvents::EVENT_JUMP_START_FOR_TOURNAMENT), 1);
    EXPECT_EQ(std::count(o.events.begin(), o.events.end(), GameEvents::EVENT_JUMP_END_FOR_TOURNAMENT), 1);
    EXPECT_LT(indexOf(o.events, GameEvents::EVENT_JUMP_END_FOR_TOURNAMENT),
              indexOf(o.events, GameEvents::EVENT_SHOW_STANDINGS));
}

TEST_F(JumpRun, LeavingTheHillMidJumpAbandonsIt) {
    for (int mode : {0, 2}) {
        for (int phase : {1, 2, 3}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", phase " + std::to_string(phase));
            gm->set_gameMode(mode);
            // With the day before today stored, a daily reward or a changed day after the
            // abandoned jump would show in the checks below.
            gm->set_lastDay(kToday - 1);
            gm->onGameReset();
            const int experience = gm->get_experience();
            const int energy = gm->get_energy();
            const int money = gm->get_money();
            const int round = gm->get_round();
            EXPECT_FALSE(gm->abandonJump()) << "no jump under way yet";
            start();
            if (phase >= 2) {
                // The finger goes down at once and stays down, since with it up the first frames
                // in the air would start the landing and end phase 2.
                down();
                ASSERT_TRUE(runUntil([&] { return jump->get_phase() == 2; }));
            }
            if (phase == 3) {
                up();
                ASSERT_TRUE(runUntil([&] { return jump->get_phase() == 3; }));
            }
            ASSERT_EQ(jump->get_phase(), phase);
            // Recording starts once the phase is reached, so events of the in-run and take-off do
            // not count.
            EventRecorder events;
            // The result tells whether a jump was under way: false before the start tap, true
            // here, false on the second call below.
            EXPECT_TRUE(gm->abandonJump());
            EXPECT_EQ(jump->get_phase(), 0);
            // Nothing lands behind the page: no result, no reward, no upload, no record.
            for (int i = 0; i < 600; ++i) {
                // 600 frames are ten seconds of play, in which a jump left running could touch
                // down and post its results.
                frame();
            }
            EXPECT_EQ(jump->get_phase(), 0);
            for (const char* name :
                 {GameEvents::EVENT_JUMP_TOUCHDOWN, GameEvents::EVENT_SHOW_STANDINGS,
                  GameEvents::EVENT_JUMP_END_FOR_TOURNAMENT, GameEvents::EVENT_DAILY_EXPERIENCE_REWARD}) {
                EXPECT_EQ(events.count(name), 0u) << name;
            }
            EXPECT_FALSE(gm->get_valid(0, 0));
            EXPECT_EQ(gm->get_points(0, 0), 0);
            EXPECT_EQ(gm->get_distance(0, 0), 0);
            EXPECT_EQ(gm->get_round(), round);
            EXPECT_EQ(gm->get_experience(), experience);
            EXPECT_EQ(gm->get_money(), money);
            EXPECT_EQ(gm->get_lastDay(), kToday - 1);
            EXPECT_TRUE(gm->get_lastRecord().items.empty());
            EXPECT_FALSE(std::filesystem::exists(folder / "replays" / "last.replay"));
            // The jump was started: it costs what every jump costs, once.
            EXPECT_EQ(gm->get_energy(), energy - 200);
            EXPECT_FALSE(gm->abandonJump());
        }
    }
    // The same turn then flies and lands as any other.
    gm->set_gameMode(0);
    // There is no reset here: the turn left by the last abandoned jump, broken off in phase 3,
    // must still be playable. The replay file that was absent above now exists.
    const Outcome o = play(site->idealTakeoffX, 0.3f);
    EXPECT_GT(o.distance, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "replays" / "last.replay"));
}

} // namespace
