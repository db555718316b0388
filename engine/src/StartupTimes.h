#pragma once

namespace kite {

/// Marks of the start-up for timing it from outside: with VORLO_STARTUP_TIMES=1 in the environment,
/// each mark is a line `startup: <what> <nanoseconds>` on standard error, in the system's monotonic
/// clock (the one CLOCK_MONOTONIC reads in any process), so that a launcher can subtract the time
/// at which it started the program.
class StartupTimes {
public:
    /// Whether the marks are wanted (read once).
    static bool wanted();
    /// Writes the mark `what` now, if wanted.
    static void mark(const char* what);
};

} // namespace kite
