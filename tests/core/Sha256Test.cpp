/*
 * Checks the SHA-256 digest and its HMAC against known answers, then the 48-bit seed derived from
 * a secret and two numbers.
 */
#include "core/Sha256.h"
#include "core/CountedSeed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string hex(const Sha256::Digest& d) {
    std::string out;
    char two[3];
    for (uint8_t b : d) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

// Published test vectors (FIPS 180-2 and RFC 4231), short and over a block.
TEST(Sha256, KnownDigestsAndMacs) {
    EXPECT_EQ(hex(Sha256::of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A million bytes is exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(hex(Sha256::of(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(hex(Sha256::hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than the 64-byte block is hashed before use, a path the short key above does
    // not take.
    EXPECT_EQ(
        hex(Sha256::hmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
        "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(CountedSeed, IsTheMacsFirst48BitsAndDiffersByJumpAndSecret) {
    const std::string secret = "2OYH7LAZ0MB-B8SAG0N8JL-OHGKI6AL1";
    EXPECT_EQ(CountedSeed::of(secret, 12, 3), 0xebc27fab9900u);
    // Each of these three comparisons changes one input alone, so an input left out of the seed
    // would show.
    EXPECT_NE(CountedSeed::of(secret, 12, 4), CountedSeed::of(secret, 12, 3));
    EXPECT_NE(CountedSeed::of(secret, 13, 3), CountedSeed::of(secret, 12, 3));
    EXPECT_NE(CountedSeed::of(secret + "x", 12, 3), CountedSeed::of(secret, 12, 3));
    EXPECT_EQ(CountedSeed::of(secret, 12, 3) >> 48, 0u);
}

} // namespace
