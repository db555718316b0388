// The stored tournaments text. Whatever it holds, loading keeps only tournaments the game can hold,
// gives a current tournament whenever the text was read, and the manager's own stored form reads
// back to the same text.
#include "OnlineFuzzSetup.h"
#include "online/TournamentsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    onlineFuzzSetup();
    kite::Settings& store = kite::Settings::instance();
    store.setString("STORED_TOURNAMENTS", std::string(reinterpret_cast<const char*>(data), size));
    TournamentsManager manager;
    const std::vector<Tournament*>& list = manager.tournaments(true);
    for (const Tournament* t : list) {
        checkTournament(*t);
    }
    fuzzCheck(list.empty() || manager.currentTournament() == list.front(), "the first tournament is current");

    rapidjson::Document doc;
    manager.toJsonObject(doc, doc.GetAllocator());
    const std::string text = JsonText::write(doc);
    store.setString("STORED_TOURNAMENTS", text);
    TournamentsManager again;
    rapidjson::Document second;
    again.toJsonObject(second, second.GetAllocator());
    fuzzCheck(JsonText::write(second) == text, "the stored form reads back unchanged");
    return 0;
}
