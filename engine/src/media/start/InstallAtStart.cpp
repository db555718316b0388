// Linked into programs that draw, measure text or play sound without the main loop (tests,
// benchmarks): the desktop's backends are installed before main runs, as a run would install them.
#include "media/DesktopBackends.h"

namespace {
const bool installed = (kite::installDesktopBackends(), true);
} // namespace
