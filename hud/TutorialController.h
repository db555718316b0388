#pragma once
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

// The red lines that coach a tutorial jump, the countdown and the angle arrow. The texts live in
// the overlay's message layer, so clearing that layer ends the tutorial; which texts exist is the
// only state.
class TutorialController {
public:
    /// Tags of the tutorial texts in the message layer.
    static constexpr int kTagStart = 19;
    static constexpr int kTagRamp = 20;
    static constexpr int kTagHold = 21;
    static constexpr int kTagAngleHint = 22;
    static constexpr int kTagRelease = 23;
    static constexpr int kTagPractice = 24;

    /// Works on nodes the overlay owns; they must outlive this object.
    TutorialController(kite::Node* messageLayer, kite::Sprite* arrow, kite::Label* distanceLabel);

    /// "TAP ANYWHERE TO START."
    void showStep1();
    /// The ramp line and the 3-2-1 countdown (the caller plays its sound).
    void showStep2();
    /// "TAP & HOLD !" and the empty angle hint.
    void showStep3();
    /// Removes "TAP & HOLD !"; adds the blinking release line only while `flying`.
    void showStep4(bool flying);
    /// "PRACTICE. PRACTICE. PRACTICE." and the distance of the tutorial jump.
    void showStep5();
    /// Fades out the hold line, the angle hint and the release line.
    void hide();
    /// Places the arrow beside the jumper at `jumperPosition` and points it for `flightAngle`.
    void updateArrow(float flightAngle, kite::Vec2 jumperPosition);
    void hideArrow();

private:
    kite::Label* addLine(const char* text, int tag, float heightFactor);
    // Stops the tagged text and fades it out after `delay`; a missing text is skipped.
    void fadeAway(int tag, float delay = 0);

    kite::Node* _messageLayer;
    kite::Sprite* _arrow;
    kite::Label* _distanceLabel;
};
