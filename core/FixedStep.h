#pragma once

// Frame time in, whole steps of Jump::kStep out: the rest waits for the next frame. After a stall
// at most kMaxSteps run and the older time is dropped, so a slow frame never runs the rules for long.
class FixedStep {
public:
    static constexpr int kMaxSteps = 6;

    /// Adds `seconds` and gives the number of steps to run now.
    int take(double seconds);

private:
    double pending = 0;
};
