#pragma once
#include "tools/sim/SimOptions.h"

#include <string>
#include <vector>

// One jump of vorlo-sim: its options played by the rules alone, and the JSON line that tells it.
class SimJob {
public:
    /// Plays the jump the options name; false with a message for a record that cannot be read.
    static bool play(const SimOptions& options, std::string& json, std::string& error);
    /// Splits a batch line into arguments: white space separates them, double quotes hold white
    /// space, a backslash takes the next character as it is. False for an unclosed quote.
    static bool split(const std::string& line, std::vector<std::string>& args, std::string& error);
};
