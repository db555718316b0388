/*
 * Builds page addresses from the configured base address, percent-encoding the values placed in
 * them. An empty base makes each builder return an empty string, which callers must check before
 * opening it.
 */
#include "online/WebAddress.h"

#include "online/ServerConfig.h"

std::string WebAddress::encode(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep the shifts below within 0 to 15; a space becomes %20, and a UTF-8 é
    // becomes %C3%A9.
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string WebAddress::tournamentsList(const std::string& nickname) {
    const std::string& base = ServerConfig::baseUrl();
    // No separator is inserted, so the base must bring its own trailing slash.
    return base.empty() ? "" : base + "web/#!/tournaments_list?u=" + encode(nickname);
}

std::string WebAddress::tournamentDetails(const std::string& nickname, int tournamentId, int jumpIndex) {
    const std::string& base = ServerConfig::baseUrl();
    if (base.empty()) {
        return "";
    }
    return base + "web/#!/tournament_details?u=" + encode(nickname) +
           "&t=" + encode(std::to_string(tournamentId)) + "&j=" + encode(std::to_string(jumpIndex));
}

std::string WebAddress::lostProfile() {
    const std::string& base = ServerConfig::baseUrl();
    return base.empty() ? "" : base + "lost-profile";
}
