/*
 * Moves one ski jump from the start bar to the run-out in fixed steps, then judges and scores it.
 * The phase goes from 0 (waiting) through 1 (in-run), 2 (flight), 3 (landing) and 4 (down) to 5
 * (run-out), while airState tells ramp, air, good landing and fall apart. Each step steers, moves
 * the jumper, applies the landing pose and then turns the figure, so later stages see the angles
 * set by earlier ones. Chance comes only from the jump's own seeded stream, so the number and
 * order of draws must stay fixed for a replay. Results and rewards go to GameRules.
 */
#include "core/Jump.h"

#include "core/CoreEvents.h"
#include "core/CoreMath.h"
#include "core/GameRules.h"
#include "core/JumpSite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr float kPi = 3.14159265f;
// x advances by t * speed / kSpeedUnits per step.
constexpr float kSpeedUnits = 28000;

} // namespace

Jump::Jump(GameRules& owner) : rules(owner) {}

void Jump::post(const char* name) {
    rules.post(name);
}

void Jump::pose(CoreListener::Pose next, float angle) {
    if (CoreListener* listener = rules.get_listener()) {
        listener->onFigurePose(next, angle);
    }
}

void Jump::enterPhase(int next) {
    // Set before the listener is told, so it reads the new phase if it asks.
    phase = next;
    if (CoreListener* listener = rules.get_listener()) {
        listener->onJumpPhase(next);
    }
}

void Jump::jumpReset(uint64_t jumpSeed) {
    enterPhase(0);
    post(GameEvents::EVENT_JUMP_PHASE_IDLE);

    // The hill is fetched anew for each jump; everything below takes its start values from it.
    site = rules.get_jumpSite();
    x = site->startX;
    y = groundY = site->calculateGroundY(site->startX);
    speed = sink = flightAngle = 0;
    skiAngle = site->calculateGroundAngle(site->startX);

    pose(CoreListener::Pose::Sitting);

    prevX = prevGroundY = 0;
    jumped = false;
    distance = 0;
    reportDistance = false;
    // The value for a jumper who never presses. A press brings it down to at most 0.2.
    timingError = 0.5f;
    dragFactor = fallFactor = 1;
    groundContact = tutorial = tutorial3Shown = tutorial4Shown = telemark = false;
    landingAnimation = freezeRotation = false;
    style = 0;
    std::fill(std::begin(styleMarks), std::end(styleMarks), 0.0f);

    seed = jumpSeed & Random48::kMask;
    // The three draws below come first in the stream, and those of the touchdown follow. Adding or
    // reordering one changes every jump of a given seed. A draw of 0.5 gives amplitude 0.2,
    // frequency 3 and phase kPi.
    random = Random48(seed);
    wobbleAmplitude = static_cast<float>(0.1 + 0.2 * random.draw());
    wobbleFrequency = static_cast<float>(1 + 4 * random.draw());
    wobblePhase = 2 * random.draw() - 1 > 0 ? 0 : kPi;

    newRecord = zoomedIn = false;
    passed100 = passed200 = passed240 = false;
}

void Jump::onJumpIdle() {
    pose(CoreListener::Pose::Sitting);
}

void Jump::onJumpStart() {
    pose(CoreListener::Pose::Start);
    if (tutorial) {
        post(GameEvents::EVENT_SHOW_TUTORIAL_2);
    }
    enterPhase(1);
    post(GameEvents::EVENT_JUMP_PHASE_INIT);
    airState = 0;
    post(GameEvents::EVENT_JUMP_STATUS_RAMP);
    if (rules.get_gameMode() == 2) {
        post(GameEvents::EVENT_JUMP_START_FOR_TOURNAMENT);
    }
}

// Takes one press per jump; one in the first 70 % of the in-run is refused and may be repeated. A
// press after takeOff changes only the comment, because the starting sink has already been set.
void Jump::onJumpJump() {
    if (jumped || !site) {
        return;
    }
    if (x > 0.7f * site->takeoffX) {
        jumped = true;
        // Positive when early, negative when late. With the ideal at 2.0 and a press at 1.9 the
        // error is 0.1 * 2 / 2.0 = 0.1; from a tenth of the ideal position off, it stays at 0.2.
        const float e = site->idealTakeoffX - x;
        timingError = std::min(0.2f, std::fabs(e) * 2 / site->idealTakeoffX);
        rules.post(GameEvents::EVENT_COMMENT_TIMING, {e, timingError});
    } else {
        post(GameEvents::EVENT_TOO_EARLY_FOR_JUMP);
    }
}

void Jump::onJumpLanding() {
    if (tutorial) {
        post(GameEvents::EVENT_SHOW_TUTORIAL_5);
    }
    landingStartTime = rules.get_time();
    landingAnimation = true;
    animAngle = flightAngle;
    animAngleTarget = -30;
    // The first step is 1/18 of the whole turn at 60 steps a second. stepLandingPose shrinks it by
    // 5 % each time, which could add up to 20/18, so the body still reaches -30 and the skis 45.
    animAngleStep = -(flightAngle + 30) / kStepsPerSecond / 0.3f;
    animSki = skiAngle;
    animSkiStep = -(skiAngle - 45) / kStepsPerSecond / 0.3f;
}

// onJumpTouchdown accepts results between 45 and 90, that is a ground angle 15 to 60 degrees above
// the body's. Ground at 35 and body at 0 give 65.
float Jump::relativeLandingAngle() const {
    return site->calculateGroundAngle(x) - flightAngle + 30;
}

// Runs once, from stepAirborne, while phase still tells whether a landing was begun. The order
// matters: the distance is limited before it is scored, and the angles are judged before they are
// laid onto the slope.
void Jump::onJumpTouchdown() {
    if (!site) {
        return;
    }
    if (distance > site->distanceLimit) {
        // This draw happens only beyond the limit and comes before the judges' draws, so it shifts
        // their marks too.
        distance = static_cast<float>(site->distanceLimit - 2 * random.draw());
        post(GameEvents::EVENT_UPDATE_DISTANCE);
    }
    if (tutorial) {
        post(GameEvents::EVENT_SHOW_TUTORIAL_5);
    }

    if (rules.playersInGame() == 1) {
        const int today = rules.today();
        const int lastDay = rules.get_lastDay();
        // A clock set back is the score history's to judge: no reward, and the reward day stays.
        if (today > lastDay) {
            const int days = today - lastDay;
            // The reward shrinks with the days missed: 1000 after one day, 333 after three, 0
            // after more than 1000. It is paid before the landing is judged, so a fall earns it
            // too.
            const int reward = 1000 / days;
            rules.set_lastDay(today);
            rules.add_experience(reward);
            rules.post(GameEvents::EVENT_DAILY_EXPERIENCE_REWARD,
                       {static_cast<float>(days), static_cast<float>(reward)});
        }
    }

    touchdownTime = rules.get_time();
    const float a = site->calculateGroundAngle(x);
    const float rel = relativeLandingAngle();
    // Means something only if the landing was begun in this jump; it is used below only when
    // valid, which requires phase 3.
    const float held = touchdownTime - landingStartTime;

    const bool valid = phase == 3 && rel > 45 && rel < 90;
    if (valid) {
        airState = 2;
        post(GameEvents::EVENT_JUMP_STATUS_LAND_OK);
    } else {
        // Makes turnFigure skip this step, so it does not replace the figure angles at the moment
        // the fall is posed.
        freezeRotation = true;
        airState = 3;
        post(GameEvents::EVENT_JUMP_STATUS_LAND_FAILED);
        style -= 5;
        // The angle alone picks the kind of fall. A jumper still in phase 2 at 60 falls on his
        // face, although 60 would have been a good landing in phase 3.
        if (rel < 70) {
            pose(CoreListener::Pose::FaceFall, rel);
        } else if (rel > 120) {
            pose(CoreListener::Pose::BackFall, rel);
        } else {
            pose(CoreListener::Pose::SitFall, rel);
        }
        rules.changeEnergy(-EconomyRules::kJumpEnergy);
    }
    if (valid) {
        rules.set_firstGame(false);
        // Rewards the timing of the release: 0.1 to 0.3 seconds before the ground earns the
        // telemark, one experience and one style point.
        if (held >= 0.1f && held <= 0.3f) {
            post(GameEvents::EVENT_JUMP_TELEMARK);
            telemark = true;
            rules.add_experience(1);
            style += 1;
            pose(CoreListener::Pose::Telemark);
        } else {
            pose(CoreListener::Pose::Land);
        }
        rules.changeEnergy(-EconomyRules::kJumpEnergy);
    }

    // From here the figure lies along the slope; rel was taken above because this overwrites the
    // angle it depends on.
    flightAngle = a;
    skiAngle = 0;
    enterPhase(4);

    if (valid) {
        rules.add_experience(1);
        // Only a valid jump can become the hill's best. The record itself is announced later, when
        // stepOutrun enters phase 5.
        if (distance > rules.get_hillBest(site->type)) {
            rules.set_hillBest(site->type, distance);
            newRecord = true;
        }
        rules.set_latestDistance(distance);
        rules.set_lastJumpDistance(distance);
    } else {
        rules.set_lastJumpDistance(-distance);
    }
    // A fall earns these too: 250 m passes all three and gives 3 experience.
    for (float bonus : {100.0f, 200.0f, 240.0f}) {
        if (distance > bonus) {
            rules.add_experience(1);
        }
    }

    // Needs the final distance, airState and style, and has to store the results before the
    // standings are shown.
    awardMarks();

    if (rules.playersInGame() == 1 && valid) {
        reportDistance = true;
    }
    if (rules.get_gameMode() == 2) {
        post(GameEvents::EVENT_JUMP_END_FOR_TOURNAMENT);
    }
    post(GameEvents::EVENT_SHOW_STANDINGS);
}

void Jump::awardMarks() {
    const float K = site->kPoint;
    // At K or beyond the base is 14.5, at 80 % of K or less 11.6, and 13.05 at 90 %. The style
    // gathered in flight and at the touchdown is added to it.
    const float base = std::min(K, std::max(0.8f * K, distance)) * 14.5f / K + style;
    style = base;

    // The lowest and the highest mark are dropped (stored negated, still shown); on ties the first
    // low and the last high are the ones dropped, so the two always differ.
    float low = 20;
    float high = 0;
    int lowIndex = 0;
    int highIndex = 0;
    // If all five marks are 20, none is below the starting low and lowIndex stays 0, while
    // highIndex ends at 4.
    for (int i = 0; i < 5; ++i) {
        const float mark = GameRules::round05(static_cast<float>(base + 2 * random.draw() - 1), 0, 20);
        styleMarks[i] = mark;
        if (mark < low) {
            lowIndex = i;
            low = mark;
        }
        if (mark >= high) {
            highIndex = i;
            high = mark;
        }
    }
    styleMarks[lowIndex] = -styleMarks[lowIndex];
    styleMarks[highIndex] = -styleMarks[highIndex];
    float stylePoints = 0;
    // The negated marks fail the test and drop out. From 17, 17.5, 18, 18, 17.5 the first and the
    // fourth go, leaving 17.5 + 18 + 17.5 = 53.
    for (float mark : styleMarks) {
        if (mark > 0) {
            stylePoints += mark;
        }
    }
    // A jump exactly to K gets 120 plus style. With 1.8 per metre, 10 m beyond K and style 53 it
    // is 18 + 120 + 53 = 191.
    const float points = site->meterValue * (distance - K) + 120 + stylePoints;

    const int player = rules.get_currentPlayer();
    const int round = rules.get_round();
    rules.set_points(player, round, points);
    rules.set_distance(player, round, distance);
    rules.set_valid(player, round, airState == 2);

    char marks[1000];
    // The absolute values bring the two dropped marks back for display.
    std::snprintf(marks, sizeof marks, "%5.2f  %5.2f  %5.2f  %5.2f  %5.2f", std::fabs(styleMarks[0]),
                  std::fabs(styleMarks[1]), std::fabs(styleMarks[2]), std::fabs(styleMarks[3]),
                  std::fabs(styleMarks[4]));
    rules.set_judgesMarks(marks);
    rules.set_lastJumpPoints(points);
    rules.set_lastJumpPlayer(player);
}

void Jump::step() {
    // Every formula below was written for frames of 1/60 s, with t the frame time in sixtieths.
    constexpr float t = 1;
    figure.flying = figure.landing = false;
    if (!site) {
        return;
    }

    if (airState == 1 && phase == 2) {
        const kite::Vec2 swipe = rules.get_swipe();
        // Only the stronger of the two directions steers. A positive swipe lowers the flight
        // angle, a negative one raises it.
        const float v = std::fabs(swipe.x) > std::fabs(swipe.y) ? swipe.x : swipe.y;
        float w = v / 150;
        // The limit is just under 60 degrees in radians. It keeps the tangent well away from its
        // pole and the turn at about 1.73 degrees a step.
        w = v > 0 ? std::min(w, 1.0466666f) : std::max(w, -1.0466666f);
        flightAngle = std::max(-120.0f, std::min(40.0f, flightAngle - CoreMath::tanf(w)));
        skiAngle = -flightAngle;
        // The swipe fades unless the finger moves again: 150 becomes 135, then 121.5.
        rules.set_swipe(swipe * 0.9f);
    }

    if (phase != 0) {
        stepPhysics(t);
    }

    stepLandingPose();
    // Beyond -60 the skis take the excess: at -70 they are turned by another -10.
    if (!groundContact && flightAngle < -60) {
        skiAngle += flightAngle + 60;
    }
    turnFigure();

    if (!zoomedIn && x > 0.7f * site->landingEndX) {
        zoomedIn = true;
        post(GameEvents::EVENT_ZOOM_IN);
    }
}

// Position decides first, then airState. The step after the ramp's edge is crossed both takes off
// and flies, so no step is lost between them.
void Jump::stepPhysics(float t) {
    const float T = site->takeoffX;
    if (x < T) {
        stepInrun(t);
    } else if (airState == 0) {
        takeOff();
        stepAirborne(t);
    } else if (airState == 1) {
        stepAirborne(t);
    } else if (phase == 4 || phase == 5) {
        stepOutrun(t);
    }

    // Stored after the move, because stepAirborne measures its metres from the previous step's
    // point.
    prevX = x;
    prevGroundY = groundY;
    if (tutorial && !tutorial3Shown && x > 0.75f * T) {
        tutorial3Shown = true;
        post(GameEvents::EVENT_SHOW_TUTORIAL_3);
    }
    // The ground test comes last: it is the expensive one and the others usually fail.
    if (tutorial && !tutorial4Shown && x > 1.4f * T && y - site->calculateGroundY(x) < 1) {
        tutorial4Shown = true;
        post(GameEvents::EVENT_SHOW_TUTORIAL_4);
    }
}

void Jump::stepInrun(float t) {
    if (airState != 0) {
        airState = 0;
        post(GameEvents::EVENT_JUMP_STATUS_RAMP);
    }
    flightAngle = site->calculateGroundAngle(x);
    skiAngle = 0;
    speed += t * site->calculateGainX(x) * 1.15f;
    // A speed of 280 moves the jumper 0.01 units in a step.
    x += t * speed / kSpeedUnits;
    // The step that crosses the edge keeps the last height on the ramp, and the flight begins from
    // that height.
    if (x < site->takeoffX) {
        y = groundY = site->calculateGroundY(x);
    }
}

void Jump::takeOff() {
    airState = 1;
    post(GameEvents::EVENT_JUMP_STATUS_AIR);
    pose(CoreListener::Pose::Flying);
    enterPhase(2);
    post(GameEvents::EVENT_JUMP_PHASE_FLYING);
    // The only place where the timing of the press enters the flight: up to 0.2 for a press, 0.5
    // without one.
    sink = site->takeoffSinkFactor * timingError + site->takeoffSinkBase;
    flightAngle = 7;
    skiAngle = -7;
}

void Jump::stepAirborne(float t) {
    const float T = site->takeoffX;
    float A;
    float B;
    if (phase == 3) {
        // Once landing begins, drag and fall no longer depend on the body angle; 21 and 5000 are
        // the formulas below with factors 2 and 5.
        dragFactor = 5;
        fallFactor = 2;
        A = 21;
        B = 5000;
    } else {
        // Above 15 degrees the drag turns negative and the jumper gains speed; any deviation from
        // 15 makes him fall faster, at most three times.
        float u = 15 - flightAngle;
        // Deviations over 15 degrees count double. At 0 degrees u is 15, drag 0.5 and fall 1.3; at
        // -5 u goes from 20 to 40, drag to 1.33 and fall to 1.8.
        if (std::fabs(u) > 15) {
            u = 2 * u;
        }
        dragFactor = std::min(u / 30, 7.0f);
        fallFactor = std::min(std::fabs(u / 50) + 1, 3.0f);
        A = 10.5f * fallFactor;
        B = 1000 * dragFactor;
    }

    // The last metre above the slope is floated.
    if (y - groundY < 1 && x > 0.7f * site->landingEndX) {
        sink = 0.995f * sink;
    }

    // Speed and sink change first and the position uses the new values; swapping them would alter
    // every flight.
    speed -= t * B / kSpeedUnits;
    sink += t * A / kSpeedUnits;
    x += t * speed / kSpeedUnits;
    groundY = site->calculateGroundY(x);
    y -= t * sink;

    if (phase == 2) {
        // The body's sway adds up from step to step, so the player has to steer against it. The
        // skis' does not, since step sets them from the body again.
        flightAngle += wobbleAmplitude * CoreMath::sinf((x - T) * wobbleFrequency + wobblePhase + kPi);
        skiAngle += -5 * CoreMath::sinf(2 * x);
        if (x > T + 0.3f) {
            figure.flying = true;
        }
    }

    const float dx = x - prevX;
    const float dy = groundY - prevGroundY;
    // Measured along the slope beneath the jumper, not along his path through the air.
    distance += site->metresPerUnit * std::sqrt(dx * dx + dy * dy);

    if (!passed100 && distance > 100) {
        post(GameEvents::EVENT_JUMP_100M);
        passed100 = true;
    } else if (!passed200 && distance > 200) {
        post(GameEvents::EVENT_JUMP_200M);
        passed200 = true;
    } else if (!passed240 && distance > 240) {
        post(GameEvents::EVENT_JUMP_240M);
        passed240 = true;
    }
    post(GameEvents::EVENT_UPDATE_DISTANCE);

    // The slope just behind is higher than the jumper, so the skis already touch and
    // stepLandingPose stops turning him. A gap of 0.05 gives atan(0.1), about 5.7 degrees.
    const float behind = site->calculateGroundY(x - 0.06f);
    if (y < behind && x > T + 0.2f) {
        groundContact = true;
        skiAngle = CoreMath::atanf((behind - y) / 0.05f * 10 / 100) * 180 / kPi - flightAngle;
    }

    // Tested after the distance has grown, so the last stretch counts in the result.
    if (y <= groundY) {
        post(GameEvents::EVENT_JUMP_TOUCHDOWN);
        onJumpTouchdown();
        landingAnimation = false;
    }

    // A body between -5 and 25 degrees gains 0.6 style in 60 steps, any other loses 0.9. In the
    // touchdown step this comes after the marks and no longer affects them.
    if (flightAngle - 15 < -20 || flightAngle - 15 > 10) {
        style -= 0.015f * t;
    } else {
        style += 0.01f * t;
    }
}

void Jump::stepOutrun(float t) {
    const float L = site->landingEndX;
    if (speed > 0 && x > 1.05f * L) {
        // Phase 4 is left here once, so the closing pose and the record message come a single
        // time.
        if (phase == 4) {
            enterPhase(5);
            if (tutorial) {
                post(GameEvents::EVENT_HIDE_TUTORIAL);
            }
            if (airState == 2) {
                pose(CoreListener::Pose::End);
            }
            if (newRecord) {
                post(GameEvents::EVENT_JUMP_NEW_RECORD);
            }
        }
        speed = speed * (0.99f - t * 0.02f * (x - 1.05f * L));
        if (x > 1.2f * L) {
            speed = 0.9f * speed;
        }
        // Multiplying alone would never bring the speed to zero; this ends the slide.
        if (speed < 10 || x > 9.68f) {
            speed = 0;
        }
    }
    x += t * speed / kSpeedUnits;
    y = groundY = site->calculateGroundY(x);
    flightAngle = site->calculateGroundAngle(x);
    skiAngle = 0;
}

// In phase 3 this alone turns the body, and the touchdown judges that angle. How long before the
// ground the finger is lifted thus decides whether the landing holds.
void Jump::stepLandingPose() {
    if (!landingAnimation) {
        return;
    }
    animAngle += animAngleStep;
    animSki += animSkiStep;
    float a;
    if (groundContact) {
        landingAnimation = false;
        a = flightAngle;
    } else {
        flightAngle = animAngle;
        skiAngle = animSki;
        a = animAngle;
    }
    // Ends the turn once the rest is smaller than one step.
    if (std::fabs(animAngleTarget - a) < std::fabs(animAngleStep)) {
        landingAnimation = false;
    }
    animAngleStep *= 0.95f;
    animSkiStep *= 0.95f;
    figure.landing = true;
}

void Jump::turnFigure() {
    if (freezeRotation) {
        freezeRotation = false;
    } else {
        float a = flightAngle;
        float k = skiAngle;
        if (phase == 3) {
            // The skis flutter while high above the slope and calm down in the last half unit.
            const float B = std::min(1.0f, 10 * std::max(0.0f, y - groundY - 0.5f));
            // Only the drawn copies flutter; flightAngle stays untouched, so the landing is judged
            // without it. At 0.55 above the slope B is 0.5, from 0.6 on it is 1.
            a -= 5 * B * CoreMath::sinf(5.1f * x);
            k += B * (5 * CoreMath::sinf(5.1f * x) + CoreMath::sinf(12.7f * x));
        }
        figure.body = a;
        figure.skis = k;
    }
    figure.headTurned = phase == 2 || phase == 3;
    // Turned against the body in flight, so the head stays level while the body tilts.
    if (phase == 2) {
        figure.head = -flightAngle;
    } else if (phase == 3) {
        figure.head = skiAngle;
    }
}
