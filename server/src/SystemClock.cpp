/*
 * Reads the system's time as whole seconds since the Unix epoch.
 */
#include "SystemClock.h"

#include <ctime>

namespace vorlo::server {

int64_t SystemClock::now() const {
    return static_cast<int64_t>(std::time(nullptr));
}

} // namespace vorlo::server
