/*
 * Gives the time in seconds since 1970, from the system clock or from a virtual time that moves
 * only through setVirtual and advance.
 */
#include "engine/Clock.h"

#include <cmath>
#include <sys/time.h>

namespace kite {

namespace {
bool virtualOn = false;
double virtualNow = 0;

double realNow() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6;
}
} // namespace

int64_t Clock::now() { return static_cast<int64_t>(std::floor(nowPrecise())); }

double Clock::nowPrecise() { return virtualOn ? virtualNow : realNow(); }

void Clock::setVirtual(double epochSeconds) {
    virtualOn = true;
    virtualNow = epochSeconds;
}

void Clock::setReal() { virtualOn = false; }

bool Clock::isVirtual() { return virtualOn; }

void Clock::advance(double seconds) {
    // The real clock needs no help, so a caller may advance on every frame in either mode.
    if (virtualOn) {
        virtualNow += seconds;
    }
}

} // namespace kite
