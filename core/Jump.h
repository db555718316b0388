#pragma once
#include "core/CoreListener.h"
#include "core/Random48.h"

#include <cstdint>

class GameRules;
class JumpSite;

// One jump of the player on turn, from the start bar to the end of the outrun: the phase machine
// that reacts to the start tap, the take-off tap and the release, the in-run, flight and outrun on
// the current hill in steps of 1/60 s, the distance, the timing and landing grades, the judges'
// marks and the points, and the figure's pose and angles that follow from them.
//
// Phase: 0 idle, 1 in-run, 2 flying, 3 landing (released in the air), 4 landed, 5 stopping.
// Air state: 0 ramp, 1 air, 2 landed cleanly, 3 fell. Angles are degrees, positions hill units.
// Its draws (the wobble, the cut below the hill's limit, the marks) come from a stream of its own,
// seeded when it is set up, so that nothing drawn for the picture changes a jump.
class Jump {
public:
    /// The angles the figure is shown at after the latest step.
    struct Figure {
        float body = 0;
        float skis = 0;
        float head = 0;
        /// The head follows the flight (phases 2 and 3); otherwise it keeps its own turn.
        bool headTurned = false;
        /// The latest step chose the flying pictures (in flight past the table) or the landing ones.
        bool flying = false;
        bool landing = false;
    };

    /// One step of the rules, in seconds; every formula is written for this step.
    static constexpr float kStepsPerSecond = 60;
    static constexpr float kStep = 1.0f / kStepsPerSecond;

    explicit Jump(GameRules& rules);
    Jump(const Jump&) = delete;
    Jump& operator=(const Jump&) = delete;

    /// Back on the start bar of the rules' hill, with a new stream from `seed` and a new wobble.
    void jumpReset(uint64_t seed);
    /// The figure sits down again (a new jump is offered).
    void onJumpIdle();
    /// The run starts.
    void onJumpStart();
    /// The take-off tap: graded once, when it comes after 0.7 of the in-run.
    void onJumpJump();
    /// The finger was lifted in flight: the landing pose starts.
    void onJumpLanding();
    /// The skis reach the ground: landing grade, marks, points and the results.
    void onJumpTouchdown();
    /// One step of kStep seconds.
    void step();

    /// The jumper has come to a stop after the touchdown: nothing more happens in this jump.
    bool hasStopped() const { return phase >= 4 && speed <= 0; }
    /// The landing angle of the body relative to the slope at the current position.
    float relativeLandingAngle() const;

    int get_phase() const { return phase; }
    void set_phase(int p) { phase = p; }
    int get_airState() const { return airState; }
    void set_airState(int s) { airState = s; }
    float get_landingStartTime() const { return landingStartTime; }
    void set_landingStartTime(float t) { landingStartTime = t; }
    float get_touchdownTime() const { return touchdownTime; }
    float get_fps() const { return kStepsPerSecond; }
    float get_x() const { return x; }
    void set_x(float v) { x = v; }
    float get_y() const { return y; }
    void set_y(float v) { y = v; }
    float get_speed() const { return speed; }
    void set_speed(float v) { speed = v; }
    float get_sink() const { return sink; }
    void set_sink(float v) { sink = v; }
    float get_flightAngle() const { return flightAngle; }
    void set_flightAngle(float a) { flightAngle = a; }
    float get_skiAngle() const { return skiAngle; }
    void set_skiAngle(float a) { skiAngle = a; }
    float get_prevX() const { return prevX; }
    float get_prevGroundY() const { return prevGroundY; }
    float get_groundY() const { return groundY; }
    float get_distance() const { return distance; }
    void set_distance(float d) { distance = d; }
    float get_style() const { return style; }
    void set_style(float s) { style = s; }
    bool get_groundContact() const { return groundContact; }
    bool get_telemark() const { return telemark; }
    bool get_jumped() const { return jumped; }
    float get_timingError() const { return timingError; }
    float get_wobblePhase() const { return wobblePhase; }
    float get_wobbleAmplitude() const { return wobbleAmplitude; }
    float get_wobbleFrequency() const { return wobbleFrequency; }
    bool get_tutorial() const { return tutorial; }
    void set_tutorial(bool on) { tutorial = on; }
    bool get_tutorial3Shown() const { return tutorial3Shown; }
    bool get_tutorial4Shown() const { return tutorial4Shown; }
    bool get_reportDistance() const { return reportDistance; }
    float get_dragFactor() const { return dragFactor; }
    float get_fallFactor() const { return fallFactor; }
    bool get_landingAnimation() const { return landingAnimation; }
    float get_animAngle() const { return animAngle; }
    float get_animAngleStep() const { return animAngleStep; }
    float get_animAngleTarget() const { return animAngleTarget; }
    float get_animSki() const { return animSki; }
    float get_animSkiStep() const { return animSkiStep; }
    bool get_passed100() const { return passed100; }
    bool get_passed200() const { return passed200; }
    bool get_passed240() const { return passed240; }
    bool get_newRecord() const { return newRecord; }
    bool get_zoomedIn() const { return zoomedIn; }
    bool get_freezeRotation() const { return freezeRotation; }
    /// The five marks of the last touchdown; the two dropped ones are stored negated.
    const float* get_styleMarks() const { return styleMarks; }
    const Figure& get_figure() const { return figure; }
    /// The seed of the jump's own stream and the stream's state now.
    uint64_t get_seed() const { return seed; }
    const Random48& get_random() const { return random; }

private:
    void stepPhysics(float t);
    void stepInrun(float t);
    void takeOff();
    void stepAirborne(float t);
    void stepOutrun(float t);
    void stepLandingPose();
    void turnFigure();
    void awardMarks();
    void post(const char* name);
    void pose(CoreListener::Pose pose, float angle = 0);
    void enterPhase(int next);

    GameRules& rules;
    const JumpSite* site = nullptr;
    Random48 random;
    uint64_t seed = 0;
    Figure figure;
    int phase = 0;
    int airState = 0;
    float landingStartTime = 0;
    float touchdownTime = 0;
    float x = 0;
    float y = 0;
    float speed = 0;
    float sink = 0;
    float flightAngle = 0;
    float skiAngle = 0;
    float prevX = 0;
    float prevGroundY = 0;
    float groundY = 0;
    float distance = 0;
    float style = 0;
    bool groundContact = false;
    bool telemark = false;
    bool jumped = false;
    float timingError = 0.5f;
    float wobblePhase = 0;
    float wobbleAmplitude = 0;
    float wobbleFrequency = 0;
    bool tutorial = false;
    bool tutorial3Shown = false;
    bool tutorial4Shown = false;
    bool reportDistance = false;
    float dragFactor = 1;
    float fallFactor = 1;
    bool landingAnimation = false;
    float animAngle = 0;
    float animAngleStep = 0;
    float animAngleTarget = -30;
    float animSki = 0;
    float animSkiStep = 0;
    bool passed100 = false;
    bool passed200 = false;
    bool passed240 = false;
    bool newRecord = false;
    bool zoomedIn = false;
    bool freezeRotation = false;
    float styleMarks[5] = {};
};
