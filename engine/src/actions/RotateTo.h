#pragma once
#include "engine/Action.h"

namespace kite {

/// Turns linearly from the current rotation to a target angle (no wrapping to the shorter way).
class RotateTo : public IntervalAction {
public:
    RotateTo(double seconds, float degrees) : IntervalAction(seconds), _to(degrees) {}
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    float _to;
    float _from = 0;
};

} // namespace kite
