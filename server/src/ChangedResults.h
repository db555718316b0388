#pragma once
#include "Records.h"

#include <map>
#include <vector>

namespace vorlo::server {

// The results in after that are new or differ from the same jump in before: what an upload has to
// write. A re-sent result that is already stored writes nothing.
std::vector<JumpRecord> changedResults(const std::map<int, JumpRecord>& before,
                                       const std::map<int, JumpRecord>& after);

} // namespace vorlo::server
