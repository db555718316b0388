#pragma once
#include <string>
#include <vector>

namespace kite {

/// Folders found from where the running program lies, so that an installed copy works under any
/// prefix and a build folder works where it was built.
class InstallDirs {
public:
    /// The folder of the running program (symbolic links resolved); empty if it cannot be told.
    static std::string programDir();
    /// The first of `relatives`, each taken from `base`, that is a folder; if none is, the first of
    /// them, so that messages name where the files were looked for. Empty if `base` or `relatives`
    /// is empty. The result is normalised ("/usr/bin/../share" comes out as "/usr/share").
    static std::string firstFolder(const std::string& base, const std::vector<std::string>& relatives);
};

} // namespace kite
