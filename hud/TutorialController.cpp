/*
 * Coaches a tutorial jump with fading lines of text, a countdown and an arrow that shows how far
 * the flight angle is off. Each step fades out texts of earlier steps by their tag and adds its
 * own, so the tags in the message layer are what links the calls. The angle hint is created empty
 * in the third step; the arrow update then gives it its words and its place.
 */
#include "hud/TutorialController.h"

#include "engine/Actions.h"
#include "game/DesktopPlay.h"
#include "hud/HudStyle.h"

#include <algorithm>
#include <cmath>

namespace act = kite::act;

namespace {
// The flight model is centred on this angle; within the tolerance the angle counts as perfect.
constexpr float kBestAngle = 15;
constexpr float kAngleTolerance = 3;
// Reached 12 away from the best angle (12 / 3 = 4): below 3 or above 27 the arrow grows no
// further.
constexpr float kMaxArrowScale = 4;
} // namespace

TutorialController::TutorialController(kite::Node* messageLayer, kite::Sprite* arrow,
                                       kite::Label* distanceLabel)
    : _messageLayer(messageLayer), _arrow(arrow), _distanceLabel(distanceLabel) {}

kite::Label* TutorialController::addLine(const char* text, int tag, float heightFactor) {
    const kite::Size s = HudStyle::screen();
    auto label =
        HudStyle::makeLabel(text, HudStyle::kBold, 12, HudStyle::kRed, kite::TextAlign::Center,
                            kite::Vec2(0.5f, 0.5f), kite::Vec2(0.5f * s.width, heightFactor * s.height));
    // Every line starts invisible, so the caller has to fade it in or set its opacity, or it never
    // shows.
    label->setOpacity(0);
    _messageLayer->addChild(label, 0, tag);
    return label.get();
}

void TutorialController::fadeAway(int tag, float delay) {
    kite::Node* node = _messageLayer->getChildByTag(tag);
    if (node == nullptr) {
        return;
    }
    // A fade-in still waiting, or the endless blink of the release line, would otherwise work
    // against the fade-out. A second call for the same text restarts its fade, and the text still
    // gets removed.
    node->stopAllActions();
    if (delay > 0) {
        node->runAction(act::sequence({act::delay(delay), act::fadeOut(0.2f), act::removeSelf()}));
    } else {
        node->runAction(act::sequence({act::fadeOut(0.2f), act::removeSelf()}));
    }
}

void TutorialController::showStep1() {
    addLine(DesktopPlay::say("TAP ANYWHERE TO START.", "CLICK OR PRESS SPACE TO START."), kTagStart, 0.9f)
        ->runAction(act::sequence({act::delay(0.5f), act::fadeIn(0.2f)}));
}

void TutorialController::showStep2() {
    fadeAway(kTagStart);
    addLine(DesktopPlay::say("WAIT FOR END OF RAMP THEN TAP & HOLD TO JUMP ...",
                             "WAIT FOR END OF RAMP THEN CLICK OR SPACE & HOLD TO JUMP ..."),
            kTagRamp, 0.9f)
        ->runAction(act::sequence({act::delay(0.2f), act::fadeIn(0.2f)}));
    const char* digits[] = {"3", "2", "1"};
    const float starts[] = {2.3f, 3.3f, 4.3f};
    for (int i = 0; i < 3; ++i) {
        // The digits carry no tag, so fadeAway cannot reach them and each removes itself. The "3"
        // shows from 2.3 to 2.9 s and the "2" starts at 3.3 s, so they never overlap in their
        // shared place.
        addLine(digits[i], kite::kNoTag, 0.85f)
            ->runAction(act::sequence(
                {act::delay(starts[i]), act::fadeIn(0.3f), act::fadeOut(0.3f), act::removeSelf()}));
    }
}

void TutorialController::showStep3() {
    fadeAway(kTagRamp, 0.5f);
    addLine(DesktopPlay::say("TAP & HOLD !", "HOLD THE BUTTON OR SPACE !"), kTagHold, 0.8f)
        ->runAction(act::sequence({act::delay(0.2f), act::fadeIn(0.2f)}));
    // The height of 0 is a placeholder: updateArrow finds the hint by its tag and sets position,
    // anchor and words.
    kite::Label* hint = addLine("", kTagAngleHint, 0);
    hint->runAction(act::sequence({act::delay(1.3f), act::fadeIn(0.2f)}));
}

void TutorialController::showStep4(bool flying) {
    // Done before the check, so the hold line goes even when no release line follows.
    fadeAway(kTagHold);
    if (!flying) {
        return;
    }
    kite::Label* line = addLine("RELEASE TO LAND!", kTagRelease, 0.9f);
    line->setOpacity(255);
    line->runAction(act::repeatForever(act::sequence({act::fadeIn(0.1f), act::fadeOut(0.1f)})));
}

void TutorialController::showStep5() {
    fadeAway(kTagAngleHint);
    fadeAway(kTagRelease);
    addLine("PRACTICE. PRACTICE. PRACTICE.", kTagPractice, 0.25f)
        ->runAction(act::sequence(
            {act::delay(6), act::fadeIn(0.2f), act::delay(3), act::fadeOut(0.2f), act::removeSelf()}));
    _distanceLabel->setOpacity(255);
}

void TutorialController::hide() {
    fadeAway(kTagHold);
    fadeAway(kTagAngleHint);
    fadeAway(kTagRelease);
}

void TutorialController::updateArrow(float flightAngle, kite::Vec2 jumperPosition) {
    const float d = flightAngle - kBestAngle;
    const float height = HudStyle::screen().height;
    _arrow->setPosition(jumperPosition.x + height / 3, jumperPosition.y);
    // Looked up on each call, because the hint may not exist yet or may already be gone; the arrow
    // works without it.
    auto* hint = dynamic_cast<kite::Label*>(_messageLayer->getChildByTag(kTagAngleHint));
    if (hint != nullptr) {
        hint->setPosition(_arrow->getPosition());
    }
    // An angle of 21 gives d = 6 and scale 2; an angle of 30 would give 5 and is cut to 4. The
    // arrow shows only beyond the tolerance, so a visible one is always scaled above 1.
    const float scale = std::min(kMaxArrowScale, std::fabs(d) / 3);
    if (d > kAngleTolerance) {
        _arrow->setVisible(true);
        _arrow->setScaleY(scale);
        _arrow->setRotation(0);
        if (hint != nullptr) {
            // An anchor above the label's top edge hangs the text below the arrow's centre; the
            // -0.6 of the other case lifts it above.
            hint->setAnchorPoint(kite::Vec2(0.5f, 1.6f));
            hint->setString(
                DesktopPlay::say("SWIPE UP TO\nCORRECT ANGLE.", "MOVE UP OR PRESS UP TO\nCORRECT ANGLE."));
        }
    } else if (d < -kAngleTolerance) {
        if (hint != nullptr) {
            hint->setAnchorPoint(kite::Vec2(0.5f, -0.6f));
            hint->setString(DesktopPlay::say("SWIPE DOWN TO\nCORRECT ANGLE.",
                                             "MOVE DOWN OR PRESS DOWN TO\nCORRECT ANGLE."));
        }
        _arrow->setVisible(true);
        _arrow->setScaleY(scale);
        _arrow->setRotation(180);
    } else {
        // The limits belong to this case: exactly 12 and exactly 18 count as perfect.
        _arrow->setVisible(false);
        if (hint != nullptr) {
            hint->setAnchorPoint(kite::Vec2(0.5f, 0.5f));
            hint->setString("PERFECT ANGLE !");
        }
    }
}

void TutorialController::hideArrow() {
    _arrow->setVisible(false);
}
