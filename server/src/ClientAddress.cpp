/*
 * Works out which address a request is to be counted under. Addresses are parsed into one 16-byte
 * form, with IPv4 mapped into IPv6, so that a single bitwise comparison serves both families. The
 * trusted networks decide how far the forwarding header is followed, and the address found can
 * then be reduced to a key for the rate limits.
 */
#include "ClientAddress.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstring>

namespace vorlo::server {

namespace {

std::optional<std::array<uint8_t, 16>> parseAddress(const std::string& text) {
    std::array<uint8_t, 16> bytes{};
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        bytes[10] = bytes[11] = 0xFF;
        std::memcpy(bytes.data() + 12, &v4, 4);
        return bytes;
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        std::memcpy(bytes.data(), &v6, 16);
        return bytes;
    }
    return std::nullopt;
}

bool isV4(const std::array<uint8_t, 16>& b) {
    static const uint8_t prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::memcmp(b.data(), prefix, 12) == 0;
}

// Compares bit by bit from the highest bit of each byte. A prefix of 0 matches every address.
bool within(const std::array<uint8_t, 16>& address, const ClientAddress::Network& n) {
    for (int bit = 0; bit < n.prefix; ++bit) {
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (bit % 8));
        if ((address[bit / 8] & mask) != (n.bytes[bit / 8] & mask)) {
            return false;
        }
    }
    return true;
}

std::string trimmed(const std::string& s) {
    size_t first = s.find_first_not_of(" \t");
    size_t last = s.find_last_not_of(" \t");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

} // namespace

std::optional<ClientAddress::Network> ClientAddress::parseNetwork(const std::string& text) {
    size_t slash = text.find('/');
    auto address = parseAddress(text.substr(0, slash));
    if (!address) {
        return std::nullopt;
    }
    // A mapped address written in IPv6 form counts as IPv4 too, so its prefix may be at most 32.
    const int width = isV4(*address) ? 32 : 128;
    int prefix = width;
    if (slash != std::string::npos) {
        const char* first = text.data() + slash + 1;
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, prefix);
        // The number must fill the rest of the text: "/", "/8x" and "/33" on an IPv4 address are
        // all refused.
        if (ec != std::errc() || end != last || first == last || prefix < 0 || prefix > width) {
            return std::nullopt;
        }
    }
    return Network{*address, prefix + (128 - width)};
}

ClientAddress::ClientAddress(std::vector<Network> trusted) : trusted_(std::move(trusted)) {
    if (trusted_.empty()) {
        trusted_ = {*parseNetwork("127.0.0.0/8"), *parseNetwork("::1")};
    }
}

bool ClientAddress::trusted(const std::string& address) const {
    auto bytes = parseAddress(address);
    if (!bytes) {
        return false;
    }
    for (const auto& n : trusted_) {
        if (within(*bytes, n)) {
            return true;
        }
    }
    return false;
}

// With a trusted peer and the header "A, B, C", where C is trusted and B is not, the result is B
// and A is not looked at. If all of them are trusted, the leftmost one is returned.
std::string ClientAddress::of(const HttpRequest& request) const {
    if (!trusted(request.peer)) {
        return request.peer;
    }
    std::string forwarded = request.header("X-Forwarded-For");
    std::string client = request.peer;
    // From the right: each proxy appended the address it saw.
    while (!forwarded.empty()) {
        size_t comma = forwarded.rfind(',');
        std::string last = trimmed(comma == std::string::npos ? forwarded : forwarded.substr(comma + 1));
        // Cuts off the entry just read along with its comma, or empties the string at the last
        // one, so the loop always ends.
        forwarded.erase(comma == std::string::npos ? 0 : comma);
        if (!parseAddress(last)) {
            break; // not an address: the chain cannot be followed further
        }
        client = last;
        if (!trusted(last)) {
            break;
        }
    }
    return client;
}

// Formats the parsed bytes anew, so different spellings of one address share a key. Text that is
// no address is its own key.
std::string ClientAddress::rateKey(const std::string& address) {
    auto bytes = parseAddress(address);
    if (!bytes) {
        return address;
    }
    char text[INET6_ADDRSTRLEN];
    if (isV4(*bytes)) {
        inet_ntop(AF_INET, bytes->data() + 12, text, sizeof text);
        return text;
    }
    // Clears the lower 64 bits, so that all addresses of one /64 give the same text.
    std::fill(bytes->begin() + 8, bytes->end(), 0);
    inet_ntop(AF_INET6, bytes->data(), text, sizeof text);
    return std::string(text) + "/64";
}

} // namespace vorlo::server
