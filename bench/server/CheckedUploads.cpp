// The upload bodies of checked jumps for bench/server-load.sh: for each of the first PLAYERS players
// that bench/server/seed_db.py writes, jump 0 of TOURNAMENT as the game records it (the seed the
// player's secret gives that jump, a start tap and a take-off tap) with the distance and points its
// record plays by the game's own rules, one "data=..." line each, as the game uploads it. With
// UPLOAD_TO the same bodies name that tournament instead (for the same uploads unchecked).
#include "ReplayCheck.h"
#include "core/CountedSeed.h"
#include "core/JumpRecord.h"
#include "engine/Base64.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The same as seed_db.py's.
std::string secret(int p) {
    char s[64];
    std::snprintf(s, sizeof s, "BENCHPLAYER-%010d-LOADTEST", p);
    return s;
}

::JumpRecord counted(const std::string& secret, int tournament, int p) {
    ::JumpRecord r;
    r.mode = 2;
    r.energy = 4000;
    r.today = static_cast<int32_t>(std::time(nullptr) / 86400);
    r.seed = CountedSeed::of(secret, tournament, 0);
    // Take-offs spread over a few steps around the table's edge, so that distances differ.
    const uint32_t takeoff = 325 + static_cast<uint32_t>(p % 11);
    r.items = {{0, ::JumpRecord::Kind::Down, {240, 160}},
               {1, ::JumpRecord::Kind::Up, {240, 160}},
               {takeoff, ::JumpRecord::Kind::Down, {240, 160}},
               {takeoff + 150, ::JumpRecord::Kind::Up, {240, 160}}};
    return r;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: checked-uploads TOURNAMENT PLAYERS OUT_FILE [UPLOAD_TO]\n");
        return 2;
    }
    const int tournament = std::atoi(argv[1]);
    const int uploadTo = argc == 5 ? std::atoi(argv[4]) : tournament;
    const int players = std::atoi(argv[2]);
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out || tournament <= 0 || uploadTo <= 0 || players <= 0) {
        std::fprintf(stderr, "checked-uploads: bad arguments\n");
        return 2;
    }
    for (int p = 0; p < players; ++p) {
        const std::string s = secret(p);
        const ::JumpRecord record = counted(s, tournament, p);
        const std::string replay = kite::base64Encode(record.encode());
        // What the server will play: the upload must carry the same distance and points.
        vorlo::server::ReplayCheck::Played played;
        if (auto refused = vorlo::server::ReplayCheck::play(replay, s, tournament, 0, played)) {
            std::fprintf(stderr, "checked-uploads: the jump of player %d: %s\n", p, refused->c_str());
            return 1;
        }
        char json[256];
        std::snprintf(json, sizeof json,
                      "[{\"user_secret\":\"%s\",\"tournament_id\":%d,\"jump_number\":0,\"score\":%.17g,"
                      "\"distance\":%.17g,\"country\":\"SLOVENIA\",\"helmet\":50,\"replay\":\"",
                      s.c_str(), uploadTo, played.points, played.distance);
        const std::string body = json + replay + "\"}]";
        std::fprintf(out, "data=%s\n", kite::base64Encode(body).c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
