#pragma once
#include <string>

// The addresses of the server's web pages the game opens. Every value put into an address is
// percent-encoded, so that no stored or typed text can change where the address leads.
class WebAddress {
public:
    /// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
    static std::string encode(const std::string& value);
    /// The tournament list for that nickname; empty without a configured server.
    static std::string tournamentsList(const std::string& nickname);
    /// One tournament's details for that nickname; empty without a configured server.
    static std::string tournamentDetails(const std::string& nickname, int tournamentId, int jumpIndex);
    /// The page that helps a player find a lost profile; empty without a configured server.
    static std::string lostProfile();
};
