#pragma once
#include "FuzzCheck.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "online/JsonText.h"
#include "online/Tournament.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The online fuzz targets share a settings store in a scratch folder and the game's clock at
// 2024-10-05 12:00 UTC; nothing they do writes the store to disk.
inline void onlineFuzzSetup() {
    static const bool ready = [] {
        char pattern[] = "/tmp/vorlo-fuzz-online-XXXXXX";
        fuzzCheck(::mkdtemp(pattern) != nullptr, "a scratch folder can be made");
        static const std::string dir = pattern;
        std::atexit([] { std::filesystem::remove_all(dir); });
        kite::Clock::setVirtual(20001.0 * 86400 + 43200);
        kite::Files::setWritableDir(dir);
        kite::Settings::instance().open(dir);
        return true;
    }();
    (void)ready;
}

// What every tournament the game accepts keeps, whatever text it came from.
inline void checkTournament(const Tournament& t) {
    fuzzCheck(t.type() <= Tournament::kMaxJumps, "no tournament has more jumps than the game can hold");
    fuzzCheck(t.numberOfAllJumps() == t.type(), "the number of jumps follows the type");
    fuzzCheck(t.currentJumpIndex() >= -1 && t.currentJumpIndex() < std::max(t.numberOfAllJumps(), 0),
              "the current jump is a jump of the tournament");
    fuzzCheck(static_cast<int>(t.results().size()) >= std::max(t.numberOfAllJumps(), 0),
              "every jump has its result");
    fuzzCheck(t.numberOfJumpsLeft() >= 0 || t.numberOfAllJumps() < 0, "jumps left are never negative");
    for (const Player& p : t.standings()) {
        fuzzCheck(std::isfinite(p.score()), "standings scores are finite");
    }
    // Its stored form reads back to the same text.
    rapidjson::Document doc;
    t.toJsonObject(doc, doc.GetAllocator());
    const std::string text = JsonText::write(doc);
    rapidjson::Document again;
    fuzzCheck(JsonText::parse(text, again), "the stored form is JSON");
    std::optional<Tournament> back = Tournament::fromJson(again);
    fuzzCheck(back.has_value(), "the stored form is accepted");
    rapidjson::Document third;
    back->toJsonObject(third, third.GetAllocator());
    fuzzCheck(JsonText::write(third) == text, "the stored form reads back unchanged");
}
