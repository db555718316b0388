#pragma once
#include <string>

namespace kite {

/// Hands a file to the user where the program cannot put it somewhere the user looks: in a browser
/// page, the browser's download of it. A desktop keeps its files in its own folders: nothing.
class Download {
public:
    /// Offers the file at `path` as a download named after it; false where there is no such thing
    /// (the desktop) or the file cannot be read.
    static bool offer(const std::string& path);
};

} // namespace kite
