#pragma once
#include "engine/Action.h"
#include "engine/Types.h"

namespace kite {

/// Moves the position linearly to a point.
class MoveTo : public IntervalAction {
public:
    MoveTo(double seconds, Vec2 to) : IntervalAction(seconds), _to(to) {}
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 _to;
    Vec2 _from;
};

} // namespace kite
