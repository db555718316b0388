// The answer to the what-is-new poll, as the server's body. Whatever it holds, the client keeps
// only news of duration "1", stores only texts it can read back, and the tournaments manager merges
// what it accepts into a list sorted by sort value, then end date.
#include "OnlineFuzzSetup.h"
#include "engine/Http.h"
#include "online/TournamentsManager.h"
#include "online/WebApiBrain.h"

#include <cmath>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    onlineFuzzSetup();
    kite::Settings& store = kite::Settings::instance();
    store.setString("STORED_NEWS_RESPONSE", "{ \"news\" : []}");
    store.setString("STORED_BANNERS_RESPONSE", "{ \"banners\" : []}");
    store.setString("STORED_TOURNAMENTS", "");
    TournamentsManager manager;
    WebApiBrain brain;
    kite::HttpResponse response;
    response.code = 200;
    response.ok = true;
    response.body.assign(reinterpret_cast<const char*>(data), size);
    brain.onWhatIsNew(response);

    for (const News& n : brain.news()) {
        fuzzCheck(n.duration() == "1", "only news of duration 1 are listed");
    }
    for (const char* key : {"STORED_NEWS_RESPONSE", "STORED_BANNERS_RESPONSE"}) {
        rapidjson::Document doc;
        fuzzCheck(JsonText::parse(store.getString(key), doc),
                  "a stored answer is JSON the client reads back");
    }
    const std::vector<Tournament*>& list = manager.tournaments(true);
    std::set<int> ids;
    for (const Tournament& t : brain.tournaments()) {
        ids.insert(t.id());
    }
    fuzzCheck(list.size() == ids.size(), "every accepted tournament is merged, once per id");
    for (size_t i = 0; i < list.size(); ++i) {
        checkTournament(*list[i]);
        if (i > 0) {
            const Tournament& a = *list[i - 1];
            const Tournament& b = *list[i];
            fuzzCheck(a.sort() < b.sort() ||
                          (a.sort() == b.sort() && a.endDate().seconds() <= b.endDate().seconds()),
                      "the list is sorted by sort value, then end date");
        }
    }
    fuzzCheck(list.empty() || manager.currentTournament() == list.front(), "the first tournament is current");
    return 0;
}
