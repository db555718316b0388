#pragma once

namespace kite {

/// Where each pixel along one side of a picture scaled with SDL's linear filter reads its source:
/// the same fixed-point steps, starting point and edge rules, so that any pixel of the scaled
/// picture can be worked out on its own, exactly as SDL_SoftStretchLinear makes it.
class LinearStretch {
public:
    /// The first of the two source pixels and the weight of the second, from 0 to `kOne`.
    struct Tap {
        int index = 0;
        int weight = 0;
    };
    static constexpr int kOne = 128;

    LinearStretch(int sourceSize, int outputSize);
    /// The tap of output pixel `i` (0 <= i < outputSize). A weight of 0 reads one pixel only.
    Tap at(int i) const;

private:
    int _sourceSize;
    int _outputSize;
    int _start = 0;
    int _step = 0;
    // Output pixels before the first source pixel's centre and past the last but one's.
    int _before = 0;
    int _after = 0;
};

} // namespace kite
