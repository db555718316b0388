/*
 * Computes SHA-256 digests and HMACs over them. Input passes through add into a 64-byte buffer,
 * and each full buffer goes to block, which mixes it into the eight state words. The padding in
 * finish takes the same path, so it changes the state and an object serves one message only.
 */
#include "core/Sha256.h"

namespace {

constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n must be 1 to 31; 0 would shift by 32, which is undefined.
constexpr uint32_t rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

} // namespace

void Sha256::block(const uint8_t* p) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        // Words are read big-endian whatever the host's order. The casts come before the shifts so
        // a high byte is not pushed into the sign bit of an int.
        w[i] = static_cast<uint32_t>(p[4 * i]) << 24 | static_cast<uint32_t>(p[4 * i + 1]) << 16 |
               static_cast<uint32_t>(p[4 * i + 2]) << 8 | p[4 * i + 3];
    }
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // Works on copies, because the old state is added back after the rounds.
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 =
            h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
        const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // Moved from h down to a so each variable takes its neighbour's old value; e needs d
        // before d is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

void Sha256::add(const uint8_t* data, size_t size) {
    length += size;
    while (size > 0) {
        // With 60 bytes waiting and 10 arriving, 4 complete the block and 6 start the next.
        const size_t take = std::min(size, buffer.size() - buffered);
        for (size_t i = 0; i < take; ++i) {
            buffer[buffered + i] = data[i];
        }
        buffered += take;
        data += take;
        size -= take;
        if (buffered == buffer.size()) {
            block(buffer.data());
            buffered = 0;
        }
    }
}

Sha256::Digest Sha256::finish() {
    // Taken before padding, since add counts the padding bytes in length too.
    const uint64_t bits = length * 8;
    const uint8_t one = 0x80;
    add(&one, 1);
    const uint8_t zero = 0;
    // Stops 8 bytes short of a full block to leave room for the length. A 55-byte message needs no
    // zeros; a 56-byte one runs into a second block.
    while (buffered != 56) {
        add(&zero, 1);
    }
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i) {
        tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    }
    // Fills the buffer exactly, so the last block is processed before the state is read.
    add(tail, 8);
    Digest out{};
    for (int i = 0; i < 8; ++i) {
        for (int k = 0; k < 4; ++k) {
            out[4 * i + k] = static_cast<uint8_t>(state[i] >> (24 - 8 * k));
        }
    }
    return out;
}

Sha256::Digest Sha256::of(const std::string& bytes) {
    Sha256 h;
    h.add(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return h.finish();
}

Sha256::Digest Sha256::hmac(const std::string& key, const std::string& message) {
    std::array<uint8_t, 64> padded{};
    // A key over 64 bytes is replaced by its 32-byte digest; a shorter one keeps the zeros behind
    // it.
    if (key.size() > padded.size()) {
        const Digest short_key = of(key);
        std::copy(short_key.begin(), short_key.end(), padded.begin());
    } else {
        std::copy(key.begin(), key.end(), padded.begin());
    }
    std::array<uint8_t, 64> inner{};
    std::array<uint8_t, 64> outer{};
    for (size_t i = 0; i < padded.size(); ++i) {
        inner[i] = padded[i] ^ 0x36;
        outer[i] = padded[i] ^ 0x5c;
    }
    // The inner hash covers the message, the outer one only the inner digest; each starts with its
    // own full block of key material.
    Sha256 in;
    in.add(inner.data(), inner.size());
    in.add(reinterpret_cast<const uint8_t*>(message.data()), message.size());
    const Digest first = in.finish();
    Sha256 out;
    out.add(outer.data(), outer.size());
    out.add(first.data(), first.size());
    return out.finish();
}
