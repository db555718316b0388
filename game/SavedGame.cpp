/*
 * Writes a game to one line of text and reads it back, refusing values that do not fit. Reading
 * splits the line, checks the six leading numbers, works out from them how many fields there must
 * be, and only then reads the results. The turn order is kept here too: all players jump a round
 * before the next one begins.
 */
#include "game/SavedGame.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// No jump comes near these, whatever the hill: a value beyond them was not written by the game.
constexpr float kMaxDistance = 1000;
// Limits points in both directions, since they may be negative: -1000 to 1000.
constexpr float kMaxPoints = 1000;

bool isRounds(long n) {
    return n == 1 || n == 2 || n == 5 || n == 10;
}

// Two separators in a row give an empty field, which readInt and readFloat refuse.
std::vector<std::string> fields(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(';', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool readInt(const std::string& field, long low, long high, int& value) {
    if (field.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old error would spoil
    // a good number.
    errno = 0;
    const long n = std::strtol(field.c_str(), &end, 10);
    // A parse that stops early means stray characters, as in 12x.
    if (errno != 0 || *end != '\0' || n < low || n > high) {
        return false;
    }
    value = static_cast<int>(n);
    return true;
}

bool readFloat(const std::string& field, float limit, bool allowNegative, float& value) {
    if (field.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const float f = std::strtof(field.c_str(), &end);
    // strtof reads the words inf and nan without an error, so they need the finite test.
    if (errno != 0 || *end != '\0' || !std::isfinite(f) || f > limit || f < (allowNegative ? -limit : 0)) {
        return false;
    }
    value = f;
    return true;
}
} // namespace

std::string SavedGame::toText() const {
    std::string text = std::to_string(kVersion) + ";" + std::to_string(hill) + ";" + std::to_string(players) +
                       ";" + std::to_string(rounds) + ";" + std::to_string(round) + ";" +
                       std::to_string(player);
    char cell[64];
    for (int p = 0; p < players && p < kPlayers; ++p) {
        for (int r = 0; r < rounds && r < kRounds; ++r) {
            // Nine significant digits are enough to bring a float back exactly.
            std::snprintf(cell, sizeof cell, ";%.9g;%.9g;%d", static_cast<double>(distances[p][r]),
                          static_cast<double>(points[p][r]), valid[p][r] ? 1 : 0);
            text += cell;
        }
    }
    return text;
}

bool SavedGame::fromText(const std::string& text, SavedGame& game) {
    const std::vector<std::string> f = fields(text);
    SavedGame g;
    int version = 0;
    // The order matters: the size test comes before any field is touched, and players and rounds
    // are read before the player and round they bound.
    if (f.size() < 6 || !readInt(f[0], kVersion, kVersion, version) ||
        !readInt(f[1], 0, JUMP_SITE_COUNT - 1, g.hill) || !readInt(f[2], 1, kPlayers, g.players) ||
        !readInt(f[3], 1, kRounds, g.rounds) || !isRounds(g.rounds) ||
        !readInt(f[4], 0, g.rounds - 1, g.round) || !readInt(f[5], 0, g.players - 1, g.player)) {
        return false;
    }
    // Two players and five rounds need 6 + 3 * 10 = 36 fields. The loop below indexes f without
    // further size checks and relies on this.
    if (f.size() != 6 + 3 * static_cast<size_t>(g.players * g.rounds)) {
        return false;
    }
    size_t i = 6;
    for (int p = 0; p < g.players; ++p) {
        for (int r = 0; r < g.rounds; ++r) {
            int on = 0;
            if (!readFloat(f[i], kMaxDistance, false, g.distances[p][r]) ||
                !readFloat(f[i + 1], kMaxPoints, true, g.points[p][r]) || !readInt(f[i + 2], 0, 1, on)) {
                return false;
            }
            g.valid[p][r] = on == 1;
            i += 3;
        }
    }
    // The caller's game is assigned only here, after the last check.
    game = g;
    return true;
}

// Two players and two rounds run as round 0 player 0, round 0 player 1, round 1 player 0, round 1
// player 1; the next call returns false and changes nothing.
bool SavedGame::advance() {
    if (player + 1 < players) {
        ++player;
        return true;
    }
    if (round + 1 < rounds) {
        player = 0;
        ++round;
        return true;
    }
    return false;
}
