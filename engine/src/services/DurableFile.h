#pragma once
#include <string>

namespace kite {

/// Files that survive a power loss once written: every call syncs what it wrote, through
/// `FileSystem::current()`.
class DurableFile {
public:
    /// Writes and syncs a whole file under `path`; `why` names the failing step and its error.
    static bool write(const std::string& path, const std::string& bytes, std::string& why);
    /// Syncs a folder, so that a rename in it is kept.
    static bool syncFolder(const std::string& folder, std::string& why);
    /// Replaces the file at `path` by `bytes` in one rename: a kill at any point leaves the old
    /// file or the new one, never a part.
    static bool replace(const std::string& path, const std::string& bytes, std::string& why);
};

} // namespace kite
