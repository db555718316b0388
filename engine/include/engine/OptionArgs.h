#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kite {

// A program's own `--name VALUE` options, taken out of its command line before the engine reads
// the rest, which would refuse them as unknown.
class OptionArgs {
public:
    /// Takes every `name VALUE` pair out of `args` (args[0], the program, is never one); the last
    /// value wins and stays in `value`, which is left alone when the option is absent. False when a
    /// `name` is the last word, with no value after it.
    static bool take(std::vector<char*>& args, const char* name, std::optional<std::string>& value);
};

} // namespace kite
