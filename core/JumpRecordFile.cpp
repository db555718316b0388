/*
 * Collects a file's bytes in 64 KiB pieces up to the size limit, has JumpRecord::decode check
 * them, and puts the path in front of its message.
 */
#include "core/JumpRecordFile.h"

#include <fstream>

bool JumpRecordFile::read(const std::string& path, JumpRecord& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string bytes;
    char buffer[65536];
    // A short last piece makes read fail, yet gcount still reports its bytes.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxBytes) {
            error = path + ": not a jump record (too large)";
            return false;
        }
    }
    // A folder opens but reads nothing and sets badbit: unreadable, not an empty record.
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    if (!JumpRecord::decode(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
