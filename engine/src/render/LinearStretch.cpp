#include "render/LinearStretch.h"

#include <cstdint>

namespace kite {

LinearStretch::LinearStretch(int sourceSize, int outputSize)
    : _sourceSize(sourceSize), _outputSize(outputSize) {
    if (sourceSize <= 0 || outputSize <= 0) {
        return;
    }
    // Steps of 16.16 fixed point; the first pixel's centre is put where a rounded product of the
    // step and one half lands, half a pixel back.
    _step = static_cast<int>((static_cast<uint32_t>(sourceSize) << 16) / static_cast<uint32_t>(outputSize));
    const int half = 1 << 15;
    const int64_t product = static_cast<int64_t>(_step) * half;
    _start = static_cast<int>((product + 0x8000) >> 16) - half;
    int sum = _start;
    for (int i = 0; i < outputSize; ++i) {
        if (sum < 0) {
            ++_before;
        } else if (static_cast<int>(static_cast<uint32_t>(sum) >> 16) > sourceSize - 2) {
            ++_after;
        }
        sum += _step;
    }
}

LinearStretch::Tap LinearStretch::at(int i) const {
    if (i < _before) {
        return {0, 0};
    }
    if (i >= _outputSize - _after) {
        return {_sourceSize - 1, 0};
    }
    const int sum = _start + i * _step;
    return {static_cast<int>(static_cast<uint32_t>(sum) >> 16),
            static_cast<int>((static_cast<uint32_t>(sum) >> 9) & 127)};
}

} // namespace kite
