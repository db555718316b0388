#pragma once
#include "engine/Action.h"
#include "engine/Types.h"

namespace kite {

/// Moves the position linearly by an offset from where it was when the action started.
class MoveBy : public IntervalAction {
public:
    MoveBy(double seconds, Vec2 by) : IntervalAction(seconds), _by(by) {}
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 _by;
    Vec2 _from;
};

} // namespace kite
