/*
 * Prints named clock readings to standard error, if an environment variable asks for them.
 */
#include "StartupTimes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kite {

bool StartupTimes::wanted() {
    static const bool on = [] {
        const char* value = std::getenv("VORLO_STARTUP_TIMES");
        // Unset, empty and exactly "0" mean off; other text, even "00", means on.
        return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
    }();
    return on;
}

void StartupTimes::mark(const char* what) {
    if (!wanted()) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying: 2 seconds and 5 nanoseconds print as 2000000005.
    std::fprintf(stderr, "startup: %s %lld\n", what,
                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stderr);
}

} // namespace kite
