// The stored text of a score history. The first byte picks the game length, the rest is the text.
// Whatever it holds, the history keeps only finite scores of days up to today, and its own text
// form reads back to the same text.
#include "FuzzCheck.h"
#include "core/Scores.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "game/GameManager.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// 2024-10-05 12:00 UTC, day 20001: seeds name days around it.
constexpr long kNow = 20001L * 86400 + 43200;

GameManager* manager() {
    static GameManager* gm = [] {
        char pattern[] = "/tmp/vorlo-fuzz-scores-XXXXXX";
        fuzzCheck(::mkdtemp(pattern) != nullptr, "a scratch folder can be made");
        static const std::string dir = pattern;
        std::atexit([] { std::filesystem::remove_all(dir); });
        kite::Clock::setVirtual(kNow);
        kite::Files::setWritableDir(dir);
        kite::Settings::instance().open(dir);
        return GameManager::getInstance();
    }();
    return gm;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static const int kLengths[] = {1, 2, 5, 10};
    const int length = kLengths[data[0] % 4];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    Scores& scores = *manager()->get_scores();
    const int today = manager()->today();

    scores.stringToScores(length, text);
    for (const auto& [day, score] : scores.getScoresMap(length)) {
        fuzzCheck(day <= today, "no stored day lies after today");
        fuzzCheck(std::isfinite(score), "stored scores are finite");
    }
    const std::string written = scores.scoresToString(length);
    scores.stringToScores(length, written);
    fuzzCheck(scores.scoresToString(length) == written, "the text form reads back unchanged");
    return 0;
}
