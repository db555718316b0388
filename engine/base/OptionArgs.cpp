#include "engine/OptionArgs.h"

#include <cstring>

namespace kite {

bool OptionArgs::take(std::vector<char*>& args, const char* name, std::optional<std::string>& value) {
    for (size_t i = 1; i < args.size();) {
        if (std::strcmp(args[i], name) != 0) {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            return false;
        }
        value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    }
    return true;
}

} // namespace kite
