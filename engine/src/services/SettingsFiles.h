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
/// state, and a failed step leaves the files that were good.
class SettingsFiles {
public:
    /// The steps of a save, where tests inject failures.
    enum class Step { Open, Write, Sync, Close, Backup, Replace, SyncFolder };

    explicit SettingsFiles(std::string folder);
    /// Creates the folder (and its parents) if missing; false if it cannot be made.
    bool makeFolder(std::string& why) const;
    /// Makes `text` the current file; with `backupCurrent` the current file becomes the backup
    /// first. False with the failing step and error in `why`.
    bool save(const std::string& text, bool backupCurrent, std::string& why) const;
    /// Whole file as bytes; false if it cannot be read.
    static bool read(const std::string& path, std::string& out);
    std::string currentPath() const { return _folder + "settings.dat"; }
    std::string backupPath() const { return _folder + "settings.bak"; }
    std::string newPath() const { return _folder + "settings.new"; }

    /// Test hook: the next save fails at `step` with `error`; at `Step::Write` after writing
    /// `bytesWritten` bytes (a short write).
    static void injectFault(Step step, int error, size_t bytesWritten = 0);
    /// Test hook: no injected failure.
    static void clearFault();

private:
    bool writeNew(const std::string& text, std::string& why) const;
    bool makeBackup(std::string& why) const;
    std::string _folder;
};

} // namespace kite
