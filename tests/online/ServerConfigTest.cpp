/*
 * Feeds a table of addresses to ServerConfig and checks for each whether setBaseUrl takes it and
 * what baseUrl then returns; a null expectation marks a refused address.
 */
#include "online/ServerConfig.h"

#include <gtest/gtest.h>

TEST(ServerConfig, TakesHttpAddressesOfAnyCaseAndRefusesTheRest) {
    const struct {
        const char* url;
        const char* stored;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"https://vorlo.example/game/", "https://vorlo.example/game/"},
        {"HTTP://VORLO.EXAMPLE", "http://VORLO.EXAMPLE/"},
        {"HtTpS://vorlo.example/", "https://vorlo.example/"},
        {"ftp://vorlo.example/", nullptr},
        {"http://", nullptr},
        {"HTTP:///path", nullptr},
        {"http://a.example/?x", nullptr},
        {"vorlo.example", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each row, so a refused address must read back as empty text and not as the
        // previous row's.
        ServerConfig::clear();
        EXPECT_EQ(ServerConfig::setBaseUrl(c.url), c.stored != nullptr);
        EXPECT_EQ(ServerConfig::baseUrl(), c.stored != nullptr ? c.stored : "");
    }
    ServerConfig::clear();
}
