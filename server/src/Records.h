#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorlo::server {

// The plain records the storage keeps; the rules and the API work on these.

struct TournamentRecord {
    int64_t id = 0;
    std::string title;
    std::string body;
    int type = 1; // the number of jumps a player has
    int64_t start = 0;
    int64_t end = 0;
    std::string url;
    int64_t sponsorId = 0;
    int sort = 0;
    std::vector<int> banners; // sponsor ids shown on the hill during this tournament
    bool verify = false;      // counted jumps are stored only if their records play the same result
};

struct NewsRecord {
    int64_t id = 0;
    std::string title;
    std::string body;
    std::string url;
    int type = 1; // 2 marks a sponsor item
    int64_t sponsorId = 0;
    int64_t start = 0;
    int64_t end = 0;
};

struct BannerRecord {
    int64_t id = 0;
    int position = 0; // 0 the ramp, 1 the arena
    std::vector<int> sponsors;
};

struct PlayerRecord {
    int64_t id = 0;
    std::string secret;
    std::string nickname;
    std::string firstname;
    std::string lastname;
    std::string email;
    std::string country;
};

struct JumpRecord {
    int jumpNumber = 0;
    double score = 0;    // cumulative tournament score after this jump
    double distance = 0; // metres
    std::string country;
    int helmet = 0;
    std::string replay; // the jump's record in Base64; empty for a jump that never ended
};

struct StandingsRow {
    std::string username;
    double score = 0;
    int jumps = 0;
    int64_t playerId = 0;
};

struct Standings {
    std::vector<StandingsRow> rows; // best first
    int total = 0;                  // players with a result
    int place = -1;                 // the asker's rank from 0, -1 without a result
    double score = 0;               // the asker's latest score
    int jumps = 0;                  // the asker's counted jumps stored
};

} // namespace vorlo::server
