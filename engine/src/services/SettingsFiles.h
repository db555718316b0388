#pragma once
#include <cstddef>
#include <string>

namespace kite {

/// The files of one settings folder: "settings.dat" (the current state), "settings.bak" (the state
/// before it) and "settings.new" (a save under way).
///
/// A save writes and syncs "settings.new", renames the current file to the backup, renames the new
/// file to the current one and syncs the folder. At every instant the current file or, between the
/// two renames, the backup holds a complete state: a kill at any point leaves the old or the new
/// state, and a failed step leaves the files that were good. A backup that cannot be made does not
/// stop the save: the new state replaces the current file in one rename all the same.
///
/// Every call goes through `FileSystem::current()`.
class SettingsFiles {
public:
    /// What reading a file found.
    enum class Read { Ok, Missing, Unreadable };
    /// What a save did.
    enum class Saved { Yes, WithoutBackup, No };
    /// Far above any real store: a bigger file is not one of ours.
    static constexpr size_t kMaxFileSize = 16u << 20;

    explicit SettingsFiles(std::string folder);
    /// Creates the folder (and its parents) if missing; false if it cannot be made.
    bool makeFolder(std::string& why) const;
    /// Makes `text` the current file; with `backupCurrent` the current file becomes the backup
    /// first. `why` names the failing step and its error (for `WithoutBackup`, the backup's).
    Saved save(const std::string& text, bool backupCurrent, std::string& why) const;
    /// The whole file. Only a path that does not exist is `Missing`; anything else that stops the
    /// read (an error, a file that is not a regular file, one larger than `kMaxFileSize`) is
    /// `Unreadable`, with the reason in `why`. Never blocks on a pipe or a device.
    static Read read(const std::string& path, std::string& out, std::string& why);
    std::string currentPath() const { return _folder + "settings.dat"; }
    std::string backupPath() const { return _folder + "settings.bak"; }
    std::string newPath() const { return _folder + "settings.new"; }

private:
    bool writeNew(const std::string& text, std::string& why) const;
    std::string _folder;
};

} // namespace kite
