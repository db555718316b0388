#pragma once
#include "core/JumpRecord.h"

#include <optional>
#include <string>
#include <vector>

// `--replay FILE`: the game opens straight into that jump record, played again and again until
// the back key ends the program.
class ReplayOption {
public:
    /// Takes `--replay FILE` out of `args` and reads the record; false with a message for a missing
    /// path or a file that is not a good record. Without the option `record` stays empty.
    static bool take(std::vector<char*>& args, std::string& error);
    /// The record to open, if the command line named one.
    static const std::optional<JumpRecord>& record();
};
