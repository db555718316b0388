/*
 * Checks which address counts as the client when requests come through proxies, and how addresses
 * are grouped for rate limits. The forwarded header is believed only when the peer is a trusted
 * proxy, and is then read from its last entry backwards.
 */
#include "ClientAddress.h"

#include <gtest/gtest.h>

namespace vorlo::test {

namespace {

using server::ClientAddress;

// An empty forwarded string leaves the header out altogether instead of sending an empty one.
server::HttpRequest from(const std::string& peer, const std::string& forwarded) {
    server::HttpRequest r;
    r.peer = peer;
    if (!forwarded.empty()) {
        r.headers.emplace_back("x-forwarded-for", forwarded);
    }
    return r;
}

TEST(ClientAddressTest, OnlyTrustedProxiesNameTheClient) {
    const ClientAddress loopback;
    // Naming networks replaces the default trust in loopback. Both literals must parse, as the
    // results are dereferenced unchecked.
    const ClientAddress lan(
        {*ClientAddress::parseNetwork("10.0.0.0/8"), *ClientAddress::parseNetwork("2001:db8::/32")});
    // Holds the rule by reference, so loopback and lan must outlive the table.
    struct Case {
        const char* what;
        const ClientAddress& rule;
        std::string peer;
        std::string forwarded;
        std::string client;
    };
    const std::vector<Case> cases = {
        {"a proxy on this machine", loopback, "127.0.0.1", "203.0.113.5", "203.0.113.5"},
        {"the proxy's entry is the last one", loopback, "::1", "198.51.100.1, 203.0.113.5", "203.0.113.5"},
        {"a client cannot name itself", loopback, "203.0.113.5", "198.51.100.1", "203.0.113.5"},
        {"no header from the proxy", loopback, "127.0.0.1", "", "127.0.0.1"},
        {"loopback is not trusted when others are named", lan, "127.0.0.1", "203.0.113.5", "127.0.0.1"},
        {"a chain of trusted proxies is followed", lan, "10.1.2.3", "203.0.113.5, 10.9.9.9", "203.0.113.5"},
        {"a forged entry before the real client stays unread", lan, "10.1.2.3", "1.2.3.4, 203.0.113.5",
         "203.0.113.5"},
        {"an IPv6 proxy network", lan, "2001:db8::7", "2001:db8:1::1, 2a00:1450::1", "2a00:1450::1"},
        {"garbage in the header stops the walk", loopback, "127.0.0.1", "203.0.113.5, not-an-address",
         "127.0.0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rule.of(from(c.peer, c.forwarded)), c.client) << c.what;
    }
}

TEST(ClientAddressTest, NetworksAndRateKeys) {
    // Prefixes past 32 and 128 bits, a missing octet, an empty prefix, a host name and trailing
    // text.
    for (const char* bad :
         {"10.0.0.0/33", "::1/129", "10.0.0/8", "10.0.0.0/", "host.example", "10.0.0.0/8x"}) {
        EXPECT_FALSE(ClientAddress::parseNetwork(bad)) << bad;
    }
    EXPECT_TRUE(ClientAddress::parseNetwork("0.0.0.0/0"));
    // One IPv6 subscriber gets a /64: all its addresses count as one client.
    EXPECT_EQ(ClientAddress::rateKey("2001:db8:1:2:aaaa::1"), "2001:db8:1:2::/64");
    EXPECT_EQ(ClientAddress::rateKey("2001:db8:1:2:ffff:ffff:ffff:ffff"), "2001:db8:1:2::/64");
    // The fourth group, 3 against 2, is still inside the /64.
    EXPECT_NE(ClientAddress::rateKey("2001:db8:1:3::1"), ClientAddress::rateKey("2001:db8:1:2::1"));
    EXPECT_EQ(ClientAddress::rateKey("203.0.113.5"), "203.0.113.5");
    // An IPv4 address mapped into IPv6 shares its key with the plain form.
    EXPECT_EQ(ClientAddress::rateKey("::ffff:203.0.113.5"), "203.0.113.5");
}

} // namespace

} // namespace vorlo::test
