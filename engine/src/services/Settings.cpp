/*
 * Keeps typed values by key in memory and mirrors them to a folder as a current file and a backup.
 * load() fills the map from the current file, or from the backup when that fails, and what it
 * finds decides what a later save may overwrite. set() only changes the map and marks it dirty;
 * flush() encodes the whole map and writes it. With auto-save on, a frame-end hook calls flush(),
 * waiting longer after repeated failures, and an exit hook calls it once more.
 */
#include "engine/Settings.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "services/SettingsCodec.h"
#include "services/SettingsFiles.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kite {

namespace {
constexpr int kReadTries = 3;
constexpr auto kReadPause = std::chrono::milliseconds(50);
constexpr double kFirstRetryDelay = 1;
constexpr double kLongestRetryDelay = 60;

// Damaged means the bytes were read but did not decode, so a save may replace the file; Unreadable
// means the content is unknown, which makes load() forbid saving.
enum class State { Good, Missing, Damaged, Unreadable };

// One file's state. A read error is tried again a few times: a passing fault must not cost the
// session its saves.
State readState(const std::string& path, Settings::Values& out, std::string& why, int tries = kReadTries) {
    std::string text;
    SettingsFiles::Read read = SettingsFiles::read(path, text, why);
    // The first read counts as a try, so three tries sleep at most twice, 100 ms for each file.
    // Missing is final at once.
    for (int tried = 1; read == SettingsFiles::Read::Unreadable && tried < tries; ++tried) {
        std::this_thread::sleep_for(kReadPause);
        read = SettingsFiles::read(path, text, why);
    }
    if (read == SettingsFiles::Read::Missing) {
        return State::Missing;
    }
    if (read == SettingsFiles::Read::Unreadable) {
        return State::Unreadable;
    }
    return SettingsCodec::decode(text, out, why) ? State::Good : State::Damaged;
}
} // namespace

Settings& Settings::instance() {
    // Never destroyed, so that nothing that runs late at exit finds it gone.
    static Settings* store = [] {
        auto* s = new Settings;
        s->_autoSave = true;
        s->open(Files::writablePath());
        return s;
    }();
    return *store;
}

bool Settings::open(const std::string& folder) {
    if (folder == _folder && !_folder.empty()) {
        return !_values.empty();
    }
    if (_dirty && !_folder.empty()) {
        flush();
    }
    _folder = folder;
    _dirty = false;
    _inMemory = false;
    load();
    return !_values.empty();
}

void Settings::openInMemory() {
    if (_dirty && !_folder.empty()) {
        flush();
    }
    _folder.clear();
    _values.clear();
    _dirty = false;
    _inMemory = true;
}

void Settings::load() {
    SettingsFiles files(_folder);
    std::string why;
    if (!files.makeFolder(why)) {
        log("settings: cannot make the folder %s", why.c_str());
    }
    _values.clear();
    _keepFiles = false;
    _failing = false;
    _noBackupSaid = false;
    _retryDelay = 0;
    const State current = readState(files.currentPath(), _values, why);
    // flush() passes this to save(), so that a damaged current file is not renamed over a good
    // backup.
    _currentGood = current == State::Good;
    if (_currentGood) {
        return;
    }
    const std::string currentWhy = why;
    const State backup = readState(files.backupPath(), _values, why);
    if (backup == State::Good) {
        log("settings: %s unreadable (%s); fell back to backup %s", files.currentPath().c_str(),
            currentWhy.c_str(), files.backupPath().c_str());
    } else if (current == State::Missing && backup == State::Missing) {
        log("settings: no settings file in %s; starting empty", _folder.c_str());
    } else {
        log("settings: %s unreadable (%s) and backup %s unreadable (%s); starting empty",
            files.currentPath().c_str(), currentWhy.c_str(), files.backupPath().c_str(), why.c_str());
    }
    // A save would rename over the file that could not be read, or, a save later, over the backup.
    _keepFiles = current == State::Unreadable || backup == State::Unreadable;
    if (_keepFiles) {
        log("settings: WARNING: the saved progress in %s cannot be read; both files are left untouched "
            "and nothing is saved until the game starts again",
            _folder.c_str());
    }
}

// With a delay of 4 and a failure at 100, _retryAt is 104: 102 waits, 104 is due, and a clock set
// back to 50 is due too, being below 100. A delay of 0 means no failure is pending.
bool Settings::retryDue() const {
    const double now = Clock::nowPrecise();
    // A clock set back must not put the next try off by more than one delay.
    return _retryDelay == 0 || now >= _retryAt || now < _retryAt - _retryDelay;
}

// Returns true when nothing is left to write, which includes an in-memory store. It does not look
// at retryDue(), so a direct call or the exit hook tries at once.
bool Settings::flush() {
    if (!_dirty || _inMemory) {
        _dirty = false;
        return true;
    }
    if (_folder.empty()) {
        log("settings: no folder opened; nothing saved");
        return false;
    }
    if (_keepFiles) {
        return false;
    }
    SettingsFiles files(_folder);
    std::string why;
    const SettingsFiles::Saved saved = files.save(SettingsCodec::encode(_values), _currentGood, why);
    if (saved != SettingsFiles::Saved::No) {
        if (_failing) {
            log("settings: saved again after a failure");
        }
        if (saved == SettingsFiles::Saved::WithoutBackup && !_noBackupSaid) {
            log("settings: saved %s but kept no backup (%s)", files.currentPath().c_str(), why.c_str());
        }
        _noBackupSaid = saved == SettingsFiles::Saved::WithoutBackup;
        _dirty = _failing = false;
        _currentGood = true;
        _retryDelay = 0;
        return true;
    }
    if (!_failing) {
        log("settings: could not save %s (%s); the last good file is kept", files.currentPath().c_str(),
            why.c_str());
    }
    _failing = true;
    // Doubles from 1 up to the cap: 1, 2, 4, 8, 16, 32, 60, 60. _dirty stays set, so the frame
    // hook tries again.
    _retryDelay = _retryDelay == 0 ? kFirstRetryDelay : std::min(2 * _retryDelay, kLongestRetryDelay);
    _retryAt = Clock::nowPrecise() + _retryDelay;
    // A failure after the rename (the folder sync) leaves the new file in place, complete.
    Values ignored;
    // One try only, to avoid sleeping in a frame. If the backup rename worked but the replacing
    // one failed, the current file is missing, this turns false and the next save leaves the
    // backup alone.
    _currentGood = readState(files.currentPath(), ignored, why, 1) == State::Good;
    return false;
}

void Settings::set(const std::string& key, Value v) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == v) {
        return;
    }
    _values[key] = std::move(v);
    _dirty = true;
    // The hook's lambda owns the token and _frameHook only watches it: while the director keeps
    // the hook no second one is added, and once it is dropped the next changed value installs a
    // new one.
    if (_autoSave && _frameHook.expired()) {
        auto token = std::make_shared<int>(0);
        _frameHook = token;
        Director::instance().addFrameEndHook([this, token] {
            if (_dirty && retryDue()) {
                flush();
            }
        });
    }
    if (_autoSave && !_exitHooked) {
        _exitHooked = true;
        Application::addExitHook([] { Settings::instance().flush(); });
    }
}

// A stored value of another type gives the default, with no conversion: after setInt(key, 3),
// getFloat(key, 1) returns 1.
template <class T> T Settings::get(const std::string& key, const T& def) const {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return def;
    }
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

bool Settings::getBool(const std::string& key, bool def) const {
    return get(key, def);
}
int Settings::getInt(const std::string& key, int def) const {
    return get(key, def);
}
float Settings::getFloat(const std::string& key, float def) const {
    return get(key, def);
}
std::string Settings::getString(const std::string& key, const std::string& def) const {
    return get(key, def);
}
void Settings::setBool(const std::string& key, bool v) {
    set(key, v);
}
void Settings::setInt(const std::string& key, int v) {
    set(key, v);
}
void Settings::setFloat(const std::string& key, float v) {
    set(key, v);
}
void Settings::setString(const std::string& key, const std::string& v) {
    set(key, v);
}
bool Settings::has(const std::string& key) const {
    return _values.count(key) != 0;
}

} // namespace kite
