#pragma once
#include <cstdio>
#include <cstdlib>

// Stops the fuzz run on a broken promise of the code under test, naming it.
inline void fuzzCheck(bool ok, const char* promise) {
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}
