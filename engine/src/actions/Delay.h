/*
 * Lets time pass without touching the node, and declares its whole progress range quiet when it
 * starts.
 */
#pragma once
#include "engine/Action.h"

namespace kite {

/// Waits; changes nothing.
class Delay : public IntervalAction {
public:
    explicit Delay(double seconds) : IntervalAction(seconds) {}
    Ptr clone() const override;
    void update(double) override {}

protected:
    void onStart() override { setQuiet(0, 1); }
};

} // namespace kite
