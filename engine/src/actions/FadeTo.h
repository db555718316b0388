#pragma once
#include "engine/Action.h"

#include <cstdint>

namespace kite {

/// Changes the opacity linearly to a target (fading in and out are fades to 255 and 0).
class FadeTo : public IntervalAction {
public:
    FadeTo(double seconds, uint8_t to) : IntervalAction(seconds), _to(to) {}
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    uint8_t _to;
    uint8_t _from = 0;
};

} // namespace kite
