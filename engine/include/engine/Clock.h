#pragma once
#include <cstdint>

namespace kite {

/// The wall clock every "current time" of the system reads. Normally the real clock; headless runs
/// start it at a given epoch and advance it by the fixed frame time, so runs repeat exactly.
class Clock {
public:
    /// Whole seconds since 1970-01-01 UTC.
    static int64_t now();
    /// Seconds since 1970 with fractions.
    static double nowPrecise();
    /// Switches to a virtual clock starting at `epochSeconds`.
    static void setVirtual(double epochSeconds);
    /// Goes back to the real clock.
    static void setReal();
    /// Whether the virtual clock is in use.
    static bool isVirtual();
    /// Advances the virtual clock (no effect on the real one).
    static void advance(double seconds);
};

} // namespace kite
