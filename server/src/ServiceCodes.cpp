/*
 * Makes random codes for players and stores them only as hashes. A code is generated in groups for
 * reading, normalized to its bare capitals and digits, then hashed. Whoever checks a typed code
 * must normalize and hash it the same way, or it won't match.
 */
#include "ServiceCodes.h"

#include <openssl/evp.h>
#include <stdexcept>
#include <sys/random.h>

namespace vorlo::server::ServiceCodes {

namespace {
// No 0/O or 1/I, which read alike.
constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Each letter is one of 32 and so worth 5 bits, which makes 80 random bits in a code.
constexpr size_t kLength = 16;
} // namespace

std::string generate() {
    unsigned char bytes[kLength];
    size_t got = 0;
    while (got < kLength) {
        // getrandom may return fewer bytes than asked for, so the loop continues after those
        // already there.
        ssize_t n = getrandom(bytes + got, kLength - got, 0);
        if (n < 0) {
            throw std::runtime_error("getrandom failed");
        }
        got += static_cast<size_t>(n);
    }
    std::string code;
    for (size_t i = 0; i < kLength; ++i) {
        if (i > 0 && i % 4 == 0) {
            code += '-';
        }
        // 256 is a multiple of 32, so every letter is equally likely.
        code += kAlphabet[bytes[i] % 32];
    }
    return code;
}

// Makes "abcd-efgh" and "ABCD EFGH" the same; other characters stay and simply lead to a different
// hash.
std::string normalize(std::string_view typed) {
    std::string out;
    for (char c : typed) {
        if (c == ' ' || c == '-' || c == '\t') {
            continue;
        }
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return out;
}

std::string hash(std::string_view normalized) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(normalized.data(), normalized.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

// The caller gets the only readable copy, as the storage receives just the hash and the expiry
// time.
std::string issue(Storage& storage, int64_t playerId, int64_t now) {
    std::string code = generate();
    storage.addServiceCode(hash(normalize(code)), playerId, now + kLifetimeSeconds);
    return code;
}

} // namespace vorlo::server::ServiceCodes
