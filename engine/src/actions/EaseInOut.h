#pragma once
#include "engine/Action.h"

#include <memory>

namespace kite {

/// Runs an interval action with eased progress: slow start, fast middle, slow end.
class EaseInOut : public IntervalAction {
public:
    EaseInOut(std::shared_ptr<IntervalAction> inner, double rate);
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    std::shared_ptr<IntervalAction> _inner;
    double _rate;
};

} // namespace kite
