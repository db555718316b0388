#pragma once
#include <string>
#include <vector>

namespace kite {

/// Opens addresses in the system browser (headless runs only record them).
class Browser {
public:
    /// Records the address and, unless the run is headless, hands it to the desktop's opener.
    static void open(const std::string& url);
    /// Addresses opened so far in this run.
    static const std::vector<std::string>& opened();
};

} // namespace kite
