#include "app/ReplayOption.h"

#include "core/JumpRecordFile.h"

#include <cstring>

namespace {
std::optional<JumpRecord>& opened() {
    static std::optional<JumpRecord> record;
    return record;
}
} // namespace

bool ReplayOption::take(std::vector<char*>& args, std::string& error) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (std::strcmp(args[i], "--replay") != 0) {
            continue;
        }
        if (i + 1 >= args.size() || !*args[i + 1]) {
            error = "--replay needs the path of a jump record";
            return false;
        }
        JumpRecord record;
        if (!JumpRecordFile::read(args[i + 1], record, error)) {
            return false;
        }
        opened() = record;
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    return true;
}

const std::optional<JumpRecord>& ReplayOption::record() {
    return opened();
}
