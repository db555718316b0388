/*
 * Advances the state once and returns its top 31 bits.
 */
#include "core/Random48.h"

long Random48::next() {
    state = (state * 0x5DEECE66DULL + 0xB) & kMask;
    return static_cast<long>(state >> 17);
}
