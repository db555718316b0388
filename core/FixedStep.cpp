#include "core/FixedStep.h"

#include "core/Jump.h"

#include <algorithm>

namespace {
// A frame's time may fall a hair short of a whole number of steps (1/30 s in single precision);
// that hair still counts as the step.
constexpr double kSlack = 1e-6;
} // namespace

int FixedStep::take(double seconds) {
    pending += seconds;
    int steps = 0;
    while (pending + kSlack >= Jump::kStep && steps < kMaxSteps) {
        pending = std::max(0.0, pending - Jump::kStep);
        ++steps;
    }
    if (pending + kSlack >= Jump::kStep) {
        pending = 0;
    }
    return steps;
}
