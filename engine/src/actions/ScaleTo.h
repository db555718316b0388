#pragma once
#include "engine/Action.h"

namespace kite {

/// Changes the x and y scale linearly to targets.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(double seconds, float sx, float sy) : IntervalAction(seconds), _toX(sx), _toY(sy) {}
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    float _toX, _toY;
    float _fromX = 1, _fromY = 1;
};

} // namespace kite
