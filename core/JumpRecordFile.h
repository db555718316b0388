#pragma once
#include "core/JumpRecord.h"

#include <string>

// Jump records in files: whoever hands one over, its bytes are outside input.
class JumpRecordFile {
public:
    /// A record is a few kilobytes; a file far larger is not one and is not read whole.
    static constexpr size_t kMaxBytes = 1 << 20;

    /// Reads and checks the record in `path`; false with a message naming the file and what is
    /// wrong (missing, unreadable, too large, damaged, foreign, of another version).
    static bool read(const std::string& path, JumpRecord& out, std::string& error);
};
