/*
 * Stores jump records as files in one folder and keeps the bookkeeping in their names. Saving a
 * best jump reads the distances back out of the names already there, so bestName and distanceOf
 * have to agree on the format. Tournament jumps are written first and then trimmed by age. The
 * folder scans take an error code, so a folder that cannot be opened counts as one without files.
 */
#include "game/ReplayArchive.h"

#include "core/JumpRecordFile.h"
#include "core/JumpSiteType.h"
#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The m is the unit of the distance before it, so cutting this suffix off leaves a bare number.
constexpr const char* kSuffix = "m.replay";

std::string hillName(int hill) {
    // The range test keeps a hill outside the table from reading past it; such a hill is named by
    // its number.
    return hill >= 0 && hill < JUMP_SITE_COUNT ? kJumpSiteNames[hill] : "hill" + std::to_string(hill);
}

std::string stamp(const std::tm& local, bool withTime) {
    char text[32];
    std::strftime(text, sizeof text, withTime ? "%Y-%m-%d-%H-%M-%S" : "%Y-%m-%d", &local);
    return text;
}

std::string metres(float distance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", distance);
    return text;
}

std::tm localOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}
} // namespace

std::string ReplayArchive::inDataFolder() {
    return kite::Files::writablePath() + "replays/";
}

bool ReplayArchive::best(int hill, JumpRecord& out) const {
    // The closing dash keeps apart hills whose names start alike: best-hill1- does not match
    // best-hill12-.
    const std::string prefix = "best-" + hillName(hill) + "-";
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::string why;
            return JumpRecordFile::read(entry.path().string(), out, why);
        }
    }
    return false;
}

// Hands a failure to the caller, where write only logs it. The name is fixed, so each jump
// replaces the one before.
bool ReplayArchive::keepLast(const JumpRecord& record, std::string& why) const {
    return kite::Files::writeFileAtomically(folder + "last.replay", record.encode(), why);
}

void ReplayArchive::write(const std::string& name, const JumpRecord& record) const {
    std::string why;
    if (!kite::Files::writeFileAtomically(folder + name, record.encode(), why)) {
        kite::log("replays: %s was not kept: %s", name.c_str(), why.c_str());
    }
}

std::string ReplayArchive::bestName(int hill, const std::tm& local, float distance) {
    return "best-" + hillName(hill) + "-" + stamp(local, false) + "-" + metres(distance) + kSuffix;
}

float ReplayArchive::distanceOf(const std::string& name) {
    const std::string suffix = kSuffix;
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    // In best-XL-2026-12-31-147.8m.replay the search starts at the m and runs back to the dash
    // before 147.8.
    const size_t dash = name.rfind('-', name.size() - suffix.size());
    if (dash == std::string::npos) {
        return -1;
    }
    const std::string number = name.substr(dash + 1, name.size() - suffix.size() - dash - 1);
    char* end = nullptr;
    const float d = std::strtof(number.c_str(), &end);
    // The number must be present and used up to its end. The -1 lies below any real distance, so
    // in keepIfBest a name without one does not hold back a new jump.
    return !number.empty() && end && *end == '\0' && d >= 0 ? d : -1;
}

void ReplayArchive::keepIfBest(const JumpRecord& record, float distance, std::time_t when) const {
    const std::string prefix = "best-" + hillName(record.hill) + "-";
    std::vector<fs::path> older;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        // A best of this hill that is not beaten stays the best; the others go.
        if (distanceOf(name) >= distance) {
            // An equal distance returns too, so the earlier jump keeps its place; nothing has been
            // written or removed yet.
            return;
        }
        older.push_back(entry.path());
    }
    write(bestName(record.hill, localOf(when), distance), record);
    for (const fs::path& path : older) {
        fs::remove(path, ec);
    }
}

void ReplayArchive::keepCounted(const JumpRecord& record, int tournament, float distance,
                                std::time_t when) const {
    // The time to the second tells apart equally long jumps of one tournament on the same day.
    write("tournament-" + std::to_string(tournament) + "-" + stamp(localOf(when), true) + "-" +
              metres(distance) + kSuffix,
          record);
    trimCounted();
}

void ReplayArchive::trimCounted() const {
    std::vector<std::pair<fs::file_time_type, fs::path>> counted;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind("tournament-", 0) == 0) {
            counted.emplace_back(entry.last_write_time(ec), entry.path());
        }
    }
    if (counted.size() <= static_cast<size_t>(kMaxKept)) {
        return;
    }
    // Pairs compare by write time first and by path on a tie, which puts the oldest in front.
    std::sort(counted.begin(), counted.end());
    // With 302 files the test holds for i = 0 and 1, so the two oldest go.
    for (size_t i = 0; i + kMaxKept < counted.size(); ++i) {
        fs::remove(counted[i].second, ec);
    }
}
