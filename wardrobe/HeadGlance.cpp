/*
 * Builds the idle glance of a player's head as a list of frame names and runs it as a repeated
 * animation. The random numbers are drawn once per call, so the same pass is repeated kRepeats
 * times. The head's names are looked up at that moment too, so a head changed later needs a new
 * call.
 */
#include "wardrobe/HeadGlance.h"

#include "core/RandomDraw.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "wardrobe/ItemFrames.h"

std::vector<std::string> HeadGlance::frames(int player, double r1, double r2, double r3) {
    const std::string front = ItemFrames::worn(player, ITEM_TYPE_HEAD, "front_look");
    const std::string camera = ItemFrames::worn(player, ITEM_TYPE_HEAD, "camera_look");
    std::vector<std::string> names;
    // With r1 = r2 = r3 = 0.5 the counts are 3, 4 and 5, which with three camera looks makes 15
    // frames.
    for (int count :
         {static_cast<int>(2 + 2 * r1), static_cast<int>(2 + 4 * r2), static_cast<int>(2 + 6 * r3)}) {
        names.insert(names.end(), count, front);
        names.push_back(camera);
    }
    return names;
}

void HeadGlance::lookToCameraSometimes(kite::Sprite* head, int player) {
    // Named one by one because C++ leaves the order in which call arguments are evaluated open,
    // and the draws must keep theirs.
    const double r1 = randomDraw();
    const double r2 = randomDraw();
    const double r3 = randomDraw();
    head->runAction(kite::act::animate(frames(player, r1, r2, r3), 1.0f, kRepeats));
}

void HeadGlance::animatePlayerHead(kite::Sprite* head, int player) {
    // Stops a glance from an earlier call first, so that two animations do not set the frame by
    // turns.
    head->stopAllActions();
    head->setFrameName(ItemFrames::worn(player, ITEM_TYPE_HEAD, "front_look"));
    // Drawn before the counts, and one delay serves the whole animation: a draw of 0.3 gives 0.8 s
    // for each frame.
    const double delay = 0.5 + randomDraw();
    const double r1 = randomDraw();
    const double r2 = randomDraw();
    const double r3 = randomDraw();
    head->runAction(kite::act::animate(frames(player, r1, r2, r3), static_cast<float>(delay), kRepeats));
}
