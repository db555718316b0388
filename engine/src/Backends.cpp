/*
 * Holds the single Backends object of the process, created on first use.
 */
#include "engine/Backends.h"

namespace kite {

Backends& backends() {
    static Backends installed;
    return installed;
}

} // namespace kite
