#pragma once
#include "HttpRequest.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorlo::server {

// Who sent a request, for the rate limits. A peer that is one of the trusted proxies (loopback
// unless the operator names others) passes the client on in X-Forwarded-For: the client is the last
// address there that is not itself a trusted proxy. From any other peer the header is ignored, so a
// client cannot pick its own address.
class ClientAddress {
public:
    struct Network {
        std::array<uint8_t, 16> bytes{}; // IPv4 as ::ffff:a.b.c.d
        int prefix = 0;                  // bits, of the 128
    };

    // "10.0.0.0/8", "2001:db8::/32" or a lone address; nothing when malformed.
    static std::optional<Network> parseNetwork(const std::string& text);
    // networks empty: loopback (127.0.0.0/8 and ::1).
    explicit ClientAddress(std::vector<Network> trusted = {});

    std::string of(const HttpRequest& request) const;
    bool trusted(const std::string& address) const;
    // What the rate limits count: an IPv4 address as it is, an IPv6 one by its /64, which is what
    // one subscriber gets.
    static std::string rateKey(const std::string& address);

private:
    std::vector<Network> trusted_;
};

} // namespace vorlo::server
