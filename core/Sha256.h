#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

// SHA-256 and HMAC-SHA-256, so that the game and the server derive the same seeds from the same
// secret with nothing but the rules' own code.
class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    /// The digest of `bytes`.
    static Digest of(const std::string& bytes);
    /// HMAC-SHA-256 of `message` under `key`.
    static Digest hmac(const std::string& key, const std::string& message);

    void add(const uint8_t* data, size_t size);
    Digest finish();

private:
    void block(const uint8_t* data);

    std::array<uint32_t, 8> state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                     0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, 64> buffer{};
    size_t buffered = 0;
    uint64_t length = 0;
};
