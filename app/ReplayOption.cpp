/*
 * Keeps the jump record named on the command line from start-up until the launcher asks for it.
 */
#include "app/ReplayOption.h"

#include "core/JumpRecordFile.h"
#include "engine/OptionArgs.h"

#include <string>

namespace {
// Empty until `take` has read a good record.
std::optional<JumpRecord>& opened() {
    static std::optional<JumpRecord> record;
    return record;
}
} // namespace

bool ReplayOption::take(std::vector<char*>& args, std::string& error) {
    std::optional<std::string> path;
    if (!kite::OptionArgs::take(args, "--replay", path) || (path && path->empty())) {
        error = "--replay needs the path of a jump record";
        return false;
    }
    if (!path) {
        return true;
    }
    // Read into a local first, so a failed read leaves the stored record untouched.
    JumpRecord record;
    if (!JumpRecordFile::read(*path, record, error)) {
        return false;
    }
    opened() = record;
    return true;
}

const std::optional<JumpRecord>& ReplayOption::record() {
    return opened();
}
