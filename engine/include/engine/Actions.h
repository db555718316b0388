#pragma once
#include "engine/Action.h"
#include "engine/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace kite {

/// Factories of the built-in actions.
namespace act {
/// Waits `seconds`.
Action::Ptr delay(float seconds);
/// Fades the opacity to 255.
Action::Ptr fadeIn(float seconds);
/// Fades the opacity to 0.
Action::Ptr fadeOut(float seconds);
/// Fades the opacity to `opacity`.
Action::Ptr fadeTo(float seconds, uint8_t opacity);
/// Moves the position to `to`.
Action::Ptr moveTo(float seconds, Vec2 to);
/// Moves the position by `by`.
Action::Ptr moveBy(float seconds, Vec2 by);
/// Scales both axes to `scale`.
Action::Ptr scaleTo(float seconds, float scale);
/// Scales the axes to `sx`, `sy`.
Action::Ptr scaleTo(float seconds, float sx, float sy);
/// Rotates to `degrees` (clockwise positive).
Action::Ptr rotateTo(float seconds, float degrees);
/// Eases an interval action in and out: progress 0.5*(2f)^rate below f = 0.5, mirrored above.
Action::Ptr easeInOut(Action::Ptr inner, float rate);
/// Runs the actions one after another.
Action::Ptr sequence(std::vector<Action::Ptr> actions);
/// Runs the actions together; done when the longest is.
Action::Ptr together(std::vector<Action::Ptr> actions);
/// Runs the action `times` times.
Action::Ptr repeat(Action::Ptr inner, unsigned times);
/// Runs the action again and again until stopped.
Action::Ptr repeatForever(Action::Ptr inner);
/// Calls fn once.
Action::Ptr call(std::function<void()> fn);
/// Removes the target from its parent.
Action::Ptr removeSelf();
/// Shows sprite frames in turn on a sprite, `secondsPerFrame` each, `loops` times over.
/// With `restore` the sprite's frame before the animation comes back at the end.
Action::Ptr animate(std::vector<std::string> frameNames, float secondsPerFrame, unsigned loops = 1,
                    bool restore = false);
} // namespace act

/// The eased progress of a time fraction f in [0, 1] for an in-out ease of `rate`.
double easeInOutValue(double f, double rate);

} // namespace kite
