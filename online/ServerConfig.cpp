#include "online/ServerConfig.h"

#include "engine/OptionArgs.h"

#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <optional>

namespace {
std::string& stored() {
    static std::string url;
    return url;
}

// Schemes are case-insensitive: "HTTP://" names the same server as "http://".
bool startsWith(const std::string& text, const char* prefix) {
    size_t at = 0;
    for (; prefix[at] != '\0'; ++at) {
        if (at >= text.size() || std::tolower(static_cast<unsigned char>(text[at])) != prefix[at]) {
            return false;
        }
    }
    return true;
}
} // namespace

const std::string& ServerConfig::baseUrl() {
    return stored();
}

bool ServerConfig::setBaseUrl(const std::string& url) {
    const size_t scheme = startsWith(url, "http://") ? 7 : startsWith(url, "https://") ? 8 : 0;
    if (scheme == 0 || url.size() == scheme || url[scheme] == '/') {
        return false;
    }
    for (unsigned char c : url) {
        // The address is pasted in front of request paths and web-page addresses: nothing in it may
        // start a query or fragment or break the address apart.
        if (c <= ' ' || c >= 0x7f || c == '?' || c == '#' || c == '"' || c == '\\') {
            return false;
        }
    }
    // The scheme is kept in lower case, as the addresses the game builds from it expect.
    std::string normal = url;
    for (size_t at = 0; at < scheme; ++at) {
        normal[at] = static_cast<char>(std::tolower(static_cast<unsigned char>(normal[at])));
    }
    stored() = normal.back() == '/' ? normal : normal + "/";
    return true;
}

void ServerConfig::clear() {
    stored().clear();
}

bool ServerConfig::loadFromEnvironment() {
    const char* env = std::getenv("VORLO_SERVER");
    // An address already set wins, and an empty variable counts as unset; neither is an error.
    if (!stored().empty() || env == nullptr || *env == '\0') {
        return true;
    }
    return setBaseUrl(env);
}

std::string ServerConfig::makerUrl() {
    return stored();
}

bool ServerConfig::configure(std::vector<char*>& args, std::string& error) {
    std::optional<std::string> url;
    if (!kite::OptionArgs::take(args, "--server", url) || (url && !setBaseUrl(*url))) {
        error = "--server needs an http:// or https:// address";
        return false;
    }
    if (!loadFromEnvironment()) {
        error = "VORLO_SERVER is not an http:// or https:// address";
        return false;
    }
    return true;
}
