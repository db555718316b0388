// The body of a standings (or upload) answer. Whatever it holds, the callback is called once; a
// refused answer gives nothing, an accepted one a row for every element of "standings", each with
// a finite score and a name.
#include "OnlineFuzzSetup.h"
#include "engine/Http.h"
#include "online/WebApiBrain.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    onlineFuzzSetup();
    static WebApiBrain brain;
    kite::HttpResponse response;
    response.code = 200;
    response.ok = true;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    int calls = 0;
    brain.onStandings(
        response, [&](bool ok, int id, std::vector<Player> rows, int total, int place, StoredJumps stored) {
            ++calls;
            if (!ok) {
                fuzzCheck(id == -1 && rows.empty() && total == 0 && place == 0 && stored.count == -1,
                          "a refused answer gives nothing");
                return;
            }
            rapidjson::Document doc;
            fuzzCheck(JsonText::parse(response.body, doc), "an accepted answer is JSON");
            fuzzCheck(rows.size() == doc["standings"].Size(), "one row per element of the standings");
            for (const Player& p : rows) {
                fuzzCheck(std::isfinite(p.score()), "row scores are finite");
            }
            fuzzCheck(std::isfinite(stored.score), "the stored score is finite");
        });
    fuzzCheck(calls == 1, "the callback is called once");
    return 0;
}
