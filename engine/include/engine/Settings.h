#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace kite {

class SettingsFiles;

/// The persistent key-value store of the player's progress and preferences.
///
/// Values live in memory; a change marks the store dirty and it is written at the latest at the
/// end of the frame, when the app goes to the background or when the process quits. A write goes
/// to a new file that is flushed and renamed over the old one (the folder flushed too); the
/// previous file is kept as a backup, and a damaged file is read from the backup instead.
///
/// A file that exists but cannot be read is never taken for a missing one. When what blocks the
/// read may pass (an I/O error, no permission), the store tries a few times, falls back to the
/// other file if that one reads, and runs without writing either file for the rest of the session,
/// so that nothing is saved over progress that may still be there. When it will not pass by itself
/// (a folder, pipe, device, link loop or oversized file in its place), that thing is renamed to
/// "<name>.unreadable-<time>" and saving goes on; if it cannot be renamed, the current state is
/// kept in "settings-2.dat" instead. When neither file holds a good state, the damaged ones are
/// renamed to "<name>.damaged-<time>" before anything is saved. Saves that fail are retried at
/// frame end after 1 s, then 2, 4 ... up to 60 s.
class Settings {
public:
    /// One stored value.
    using Value = std::variant<bool, int, float, std::string>;
    /// Every stored value by key.
    using Values = std::map<std::string, Value>;

    /// The store of the data folder (`Files::writablePath()`).
    static Settings& instance();
    /// Loads the store of a folder (tests and the data-dir switch), after writing what is pending for
    /// the folder before; false if it started empty. The folder already open keeps its values.
    bool open(const std::string& folder);
    /// Starts an empty store that keeps its values in memory and writes no file (after writing what
    /// is pending for the folder before): for programs that play the game without touching anyone's
    /// progress.
    void openInMemory();
    /// The key's value; `def` if it is missing or was stored with another type.
    bool getBool(const std::string& key, bool def = false) const;
    /// The key's value; `def` if it is missing or was stored with another type.
    int getInt(const std::string& key, int def = 0) const;
    /// The key's value; `def` if it is missing or was stored with another type.
    float getFloat(const std::string& key, float def = 0) const;
    /// The key's value; `def` if it is missing or was stored with another type.
    std::string getString(const std::string& key, const std::string& def = "") const;
    /// Sets the key in memory; an unchanged value marks nothing dirty.
    void setBool(const std::string& key, bool v);
    /// Sets the key in memory; an unchanged value marks nothing dirty.
    void setInt(const std::string& key, int v);
    /// Sets the key in memory; an unchanged value marks nothing dirty.
    void setFloat(const std::string& key, float v);
    /// Sets the key in memory; an unchanged value marks nothing dirty.
    void setString(const std::string& key, const std::string& v);
    /// Whether the key has a value.
    bool has(const std::string& key) const;
    /// Writes the store now if it changed, whatever the retry delay; false (and the last good file
    /// kept) if the write failed or the files are kept untouched.
    bool flush();
    /// Whether there are changes not yet on disk.
    bool isDirty() const { return _dirty; }
    /// Whether a file could not be read at load, so that this session writes no file.
    bool keepsFiles() const { return _keepFiles; }
    /// What the player must know about the files found at load (empty if nothing); given once.
    std::string takeNotice();

    /// What loading found in one file.
    enum class State { Good, Missing, Damaged, Unreadable, Unusable };

private:
    void set(const std::string& key, Value v);
    template <class T> T get(const std::string& key, const T& def) const;
    void load();
    // Moves an unusable current file aside, or switches to the alternate file; the state then read.
    State setAsideCurrent(SettingsFiles& files, std::string& why);
    // Keeps copies of the damaged files before anything is saved over them.
    void keepDamaged(const SettingsFiles& files, bool current, bool backup);
    void tell(const std::string& text);
    // Whether the frame-end save may try again: no failure yet, or its retry delay is over.
    bool retryDue() const;

    Values _values;
    std::string _folder;
    bool _dirty = false;
    // Whether "settings.dat" holds a complete state, so that it may become the backup.
    bool _currentGood = false;
    // Only the process-wide store saves by itself, at frame end and at exit.
    bool _autoSave = false;
    // Alive while the director holds the frame-end hook (a director reset drops it).
    std::weak_ptr<int> _frameHook;
    bool _exitHooked = false;
    bool _failing = false;
    bool _keepFiles = false;
    bool _inMemory = false;
    // Whether the current state lives in the alternate file.
    bool _alternate = false;
    std::string _notice;
    bool _noBackupSaid = false;
    // After a failed save: the wall-clock time of the next frame-end try and the delay before it.
    double _retryAt = 0;
    double _retryDelay = 0;
};

} // namespace kite
