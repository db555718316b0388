/*
 * Keys the tournament and jump numbers with the secret and packs the digest's first six bytes,
 * highest first, into 48 bits.
 */
#include "core/CountedSeed.h"

#include "core/Sha256.h"

uint64_t CountedSeed::of(const std::string& secret, int tournament, int jump) {
    const Sha256::Digest mac =
        Sha256::hmac(secret, "vorlo-counted-jump:" + std::to_string(tournament) + ":" + std::to_string(jump));
    uint64_t seed = 0;
    for (int i = 0; i < 6; ++i) {
        seed = seed << 8 | mac[static_cast<size_t>(i)];
    }
    return seed;
}
