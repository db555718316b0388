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
    /// What reading a file found: `Unreadable` may pass by itself (an I/O error, a permission),
    /// `Unusable` will not (a folder, pipe, device, link loop or oversized file in its place).
    enum class Read { Ok, Missing, Unreadable, Unusable };
    /// What a save did.
    enum class Saved { Yes, WithoutBackup, No };
    /// Far above any real store: a bigger file is not one of ours.
    static constexpr size_t kMaxFileSize = 16u << 20;

    /// With `alternate` the current state lives in "settings-2.dat", for when something that cannot
    /// be moved sits at "settings.dat".
    explicit SettingsFiles(std::string folder, bool alternate = false);
    /// Creates the folder (and its parents) if missing; false if it cannot be made.
    bool makeFolder(std::string& why) const;
    /// Makes `text` the current file; with `backupCurrent` the current file becomes the backup
    /// first. `why` names the failing step and its error (for `WithoutBackup`, the backup's).
    Saved save(const std::string& text, bool backupCurrent, std::string& why) const;
    /// The whole file. Only a path that does not exist is `Missing`; anything else that stops the
    /// read is `Unreadable` or `Unusable`, with the reason in `why`. Never blocks on a pipe or a
    /// device.
    static Read read(const std::string& path, std::string& out, std::string& why);
    /// Renames `path` to `path` + "." + `tag` + "-" + `time` (with "-2", "-3" ... if that name is
    /// taken), so that nothing is lost and the name is free again. The new name, or empty (and
    /// `why`) if the rename failed.
    static std::string moveAside(const std::string& path, const std::string& tag, long long time,
                                 std::string& why);
    std::string currentPath() const { return _folder + (_alternate ? "settings-2.dat" : "settings.dat"); }
    std::string backupPath() const { return _folder + "settings.bak"; }
    std::string newPath() const { return _folder + "settings.new"; }

private:
    bool writeNew(const std::string& text, std::string& why) const;
    std::string _folder;
    bool _alternate;
};

} // namespace kite
