#pragma once
#include <cstdint>

// The POSIX 48-bit linear congruential generator as a value: each draw gives the same numbers as
// nrand48() on a state array holding the same 48 bits, with no state shared with anything else.
class Random48 {
public:
    static constexpr uint64_t kMask = (uint64_t{1} << 48) - 1;

    Random48() = default;
    /// Starts from the low 48 bits of `seed`.
    explicit Random48(uint64_t seed) : state(seed & kMask) {}

    /// The next draw: 31 bits, 0 to 2^31 - 1, as nrand48 returns them.
    long next();
    /// The next draw divided by 2^31: uniform in [0, 1).
    double draw() { return static_cast<double>(next()) / 2147483648.0; }
    uint64_t get_state() const { return state; }

private:
    uint64_t state = 0;
};
