#include "engine/Types.h"

#include <limits>

namespace kite {

Affine Affine::inverted() const {
    const float det = a * d - b * c;
    if (det == 0) {
        // A node scaled to nothing has no inverse; NaN makes every hit test on it fail.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

} // namespace kite
