/*
 * Compares the generator with the C library's 48-bit one, draw by draw from equal states, and
 * checks that the two keep separate state.
 */
#include "core/Random48.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Random48, DrawsWhatNrand48DrawsFromTheSameState) {
    for (uint64_t seed :
         {uint64_t{0}, uint64_t{1}, uint64_t{0x330E}, Random48::kMask, uint64_t{0x123456789ABC}}) {
        SCOPED_TRACE(seed);
        Random48 ours(seed);
        // nrand48 takes its state as three 16-bit words, lowest first, and advances it in place:
        // 0x123456789ABC becomes 9ABC, 5678, 1234.
        unsigned short xsubi[3] = {static_cast<unsigned short>(seed & 0xFFFF),
                                   static_cast<unsigned short>((seed >> 16) & 0xFFFF),
                                   static_cast<unsigned short>((seed >> 32) & 0xFFFF)};
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(ours.next(), nrand48(xsubi)) << "draw " << i;
        }
    }
}

TEST(Random48, StreamsAreTheirOwn) {
    // Drawing from the C library's shared stream must not move a jump's stream, and the reverse.
    Random48 a(42);
    Random48 b(42);
    srand48(7);
    const long shared = lrand48();
    a.next();
    srand48(7);
    EXPECT_EQ(lrand48(), shared);
    b.next();
    // Each has drawn once from the same seed, with different C library calls in between.
    EXPECT_EQ(a.get_state(), b.get_state());
    EXPECT_LT(a.draw(), 1.0);
    EXPECT_GE(a.draw(), 0.0);
}

} // namespace
