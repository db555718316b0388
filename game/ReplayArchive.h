#pragma once
#include "core/JumpRecord.h"

#include <ctime>
#include <string>

// The records a player keeps, in the data folder's replays/: the last jump (last.replay), the best
// clean jump of each hill in classic games (best-XL-2026-12-31-147.8m.replay, one a hill) and the
// counted jumps of tournaments (tournament-12-2026-12-31-10-05-00-131.2m.replay). At most
// kMaxKept tournament files are kept; the oldest go first. Names are for people: hill or
// tournament, date, distance.
class ReplayArchive {
public:
    static constexpr int kMaxKept = 300;

    /// `folder` is the replays folder, ending in '/'.
    explicit ReplayArchive(std::string folder) : folder(std::move(folder)) {}
    /// The replays folder in the game's data folder.
    static std::string inDataFolder();

    /// Writes the last jump's record; false with the reason in `why`.
    bool keepLast(const JumpRecord& record, std::string& why) const;
    /// Keeps a clean classic jump of `distance` if it beats the best kept for its hill.
    void keepIfBest(const JumpRecord& record, float distance, std::time_t when) const;
    /// The best clean jump kept for the hill; false when none is kept or it does not read.
    bool best(int hill, JumpRecord& out) const;
    /// Keeps a counted tournament jump.
    void keepCounted(const JumpRecord& record, int tournament, float distance, std::time_t when) const;

    /// "best-XL-2026-12-31-147.8m.replay" for hill 0 at that local time.
    static std::string bestName(int hill, const std::tm& local, float distance);
    /// The distance a name of ours ends in ("...-147.8m.replay"); negative if it has none.
    static float distanceOf(const std::string& name);

private:
    void write(const std::string& name, const JumpRecord& record) const;
    void trimCounted() const;

    std::string folder;
};
