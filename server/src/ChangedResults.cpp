/*
 * Compares two sets of a player's results, keyed by jump number, and returns the later ones that
 * need writing, in jump order.
 */
#include "ChangedResults.h"

namespace vorlo::server {

std::vector<JumpRecord> changedResults(const std::map<int, JumpRecord>& before,
                                       const std::map<int, JumpRecord>& after) {
    std::vector<JumpRecord> changed;
    for (const auto& [number, r] : after) {
        auto old = before.find(number);
        // One differing field is enough, compared exactly; jumps found only in before are not
        // reported.
        bool same = old != before.end() && old->second.score == r.score &&
                    old->second.distance == r.distance && old->second.country == r.country &&
                    old->second.helmet == r.helmet && old->second.replay == r.replay;
        if (!same) {
            changed.push_back(r);
        }
    }
    return changed;
}

} // namespace vorlo::server
