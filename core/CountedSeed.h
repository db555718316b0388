#pragma once
#include <cstdint>
#include <string>

// The seed of a counted tournament jump: the first 48 bits of HMAC-SHA-256 under the player's
// secret of "vorlo-counted-jump:<tournament>:<jump number>". The game and the server both work it
// out; a record carries the seed, never the secret, and a player cannot try seeds until one suits.
class CountedSeed {
public:
    static uint64_t of(const std::string& secret, int tournament, int jump);
};
