#pragma once
#include <string>
#include <vector>

// Where the game's web server is: one base URL, from `--server URL` or VORLO_SERVER, kept in
// memory only. Without one the game plays offline and every request fails as "no connection".
class ServerConfig {
public:
    /// The base URL ending in "/", or empty when no server is configured.
    static const std::string& baseUrl();
    /// Sets the base URL; "/" is added when missing. False (and nothing changed) unless it is an
    /// absolute http or https URL without a query, fragment or white space.
    static bool setBaseUrl(const std::string& url);
    /// Forgets the base URL.
    static void clear();
    /// Reads VORLO_SERVER unless a base URL is already set; false if it is set but not valid.
    static bool loadFromEnvironment();
    /// Takes `--server URL` out of the arguments and sets it, then falls back to VORLO_SERVER.
    /// False with a message for a missing or bad address.
    static bool configure(std::vector<char*>& args, std::string& error);
    /// The maker's web site: the server's home page, or empty offline.
    static std::string makerUrl();
};
