/*
 * Keeps typed settings in memory and saves them as one whole file. Opening a folder loads the
 * current file, then the alternate one if the first is missing, then the backup. A changed value
 * marks the store dirty; the shared store then flushes at the end of a frame and at exit, while a
 * failed save is tried again after growing delays. What load finds steers later saves:
 * _currentGood decides whether the current file may become the backup, _alternate picks the file
 * name, and _keepFiles stops saving altogether.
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
#include <utility>

namespace kite {

namespace {
constexpr int kReadTries = 3;
constexpr auto kReadPause = std::chrono::milliseconds(50);
constexpr double kFirstRetryDelay = 1;
constexpr double kLongestRetryDelay = 60;

using State = Settings::State;

// One file's state. A read error is tried again a few times: a passing fault must not cost the
// session its saves.
State readState(const std::string& path, Settings::Values& out, std::string& why, int tries = kReadTries) {
    std::string text;
    SettingsFiles::Read read = SettingsFiles::read(path, text, why);
    // The first read counts as a try: with 3 tries there are at most two more reads and 100 ms of
    // pauses, with 1 there is no pause.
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
    if (read == SettingsFiles::Read::Unusable) {
        return State::Unusable;
    }
    // A failed decode leaves `out` untouched, so a damaged file adds no values before the backup
    // is tried.
    return SettingsCodec::decode(text, out, why) ? State::Good : State::Damaged;
}
} // namespace

Settings& Settings::instance() {
    // Never destroyed, so that nothing that runs late at exit finds it gone.
    static Settings* store = [] {
        auto* s = new Settings;
        // Makes this store save by itself; one without it is written when flush is called or
        // another folder is opened.
        s->_autoSave = true;
        s->open(Files::writablePath());
        return s;
    }();
    return *store;
}

// The result tells whether there are values, not whether reading worked: a new, empty folder gives
// false. Opening the folder already open does not read the files again.
bool Settings::open(const std::string& folder) {
    if (folder == _folder && !_folder.empty()) {
        return !_values.empty();
    }
    // flush writes to _folder, so it has to run before the name changes.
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
    // With the name cleared, a later open of the same folder loads it again instead of returning
    // early.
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
    // Nothing learned about an earlier folder may carry over: a _keepFiles left true would block
    // every save in this one.
    _values.clear();
    _keepFiles = false;
    _failing = false;
    _noBackupSaid = false;
    _retryDelay = 0;
    _alternate = false;
    _notice.clear();
    State current = readState(files.currentPath(), _values, why);
    if (current == State::Unusable) {
        current = setAsideCurrent(files, why);
    }
    // If setAsideCurrent has switched to the alternate file, it has also read it, and `current` is
    // that file's state.
    if (current == State::Missing && !_alternate) {
        // A state saved while something blocked "settings.dat" is newer than the backup.
        SettingsFiles alternate(_folder, true);
        std::string alternateWhy;
        const State found = readState(alternate.currentPath(), _values, alternateWhy);
        if (found != State::Missing) {
            _alternate = true;
            files = alternate;
            // Treating it as Unreadable sets _keepFiles below, so no save tries to write over it.
            current = found == State::Unusable ? State::Unreadable : found;
            why = alternateWhy;
        }
    }
    // A current file that is not good must not be renamed over a backup that may be.
    _currentGood = current == State::Good;
    if (_currentGood) {
        return;
    }
    // Reading the backup overwrites `why`, and the messages below need both reasons.
    const std::string currentWhy = why;
    State backup = readState(files.backupPath(), _values, why);
    if (backup == State::Unusable) {
        // What cannot be moved stays: a save then only keeps no backup.
        std::string moveWhy;
        const std::string moved =
            SettingsFiles::moveAside(files.backupPath(), "unreadable", Clock::now(), moveWhy);
        log("settings: %s is %s; %s%s", files.backupPath().c_str(), why.c_str(),
            moved.empty() ? "it cannot be moved: " : "moved aside to ",
            moved.empty() ? moveWhy.c_str() : moved.c_str());
        backup = State::Missing;
    }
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
    // This holds even if the other file was good: its values serve the session, but flush refuses
    // to save until a folder is loaded again.
    if (_keepFiles) {
        log("settings: WARNING: the saved progress in %s cannot be read; both files are left untouched "
            "and nothing is saved until the game starts again",
            _folder.c_str());
        tell("YOUR SAVED PROGRESS IN\n" + _folder +
             "\nCANNOT BE READ NOW.\nNOTHING IS SAVED UNTIL THE NEXT START.");
    } else if (backup != State::Good && (current == State::Damaged || backup == State::Damaged)) {
        // With a good backup a damaged current file is not kept: _currentGood is false, so the
        // next save replaces it and leaves the backup as it is.
        keepDamaged(files, current == State::Damaged, backup == State::Damaged);
    }
}

// Returns the state of what now counts as the current file: Missing once the blocking thing is
// moved, otherwise whatever the alternate file holds. In the second case `files` is switched too,
// so the caller goes on with the new path.
Settings::State Settings::setAsideCurrent(SettingsFiles& files, std::string& why) {
    std::string moveWhy;
    const std::string moved =
        SettingsFiles::moveAside(files.currentPath(), "unreadable", Clock::now(), moveWhy);
    if (!moved.empty()) {
        log("settings: %s is %s; moved aside to %s", files.currentPath().c_str(), why.c_str(), moved.c_str());
        tell("YOUR SAVED PROGRESS COULD NOT BE READ.\nTHE FILE IS KEPT ASIDE IN\n" + _folder +
             "\nAND PROGRESS IS SAVED AGAIN.");
        return State::Missing;
    }
    const std::string blocked = files.currentPath();
    _alternate = true;
    files = SettingsFiles(_folder, true);
    log("settings: %s is %s and cannot be moved (%s); saving to %s instead", blocked.c_str(), why.c_str(),
        moveWhy.c_str(), files.currentPath().c_str());
    tell("YOUR SAVED PROGRESS COULD NOT BE READ OR MOVED.\nPROGRESS IS NOW SAVED AS\n" + files.currentPath());
    const State current = readState(files.currentPath(), _values, why);
    // Nothing is written over a second such thing.
    return current == State::Unusable ? State::Unreadable : current;
}

// Handles the two files separately, so one that cannot be moved does not stop the other from being
// kept. The player is told if at least one was.
void Settings::keepDamaged(const SettingsFiles& files, bool current, bool backup) {
    bool kept = false;
    for (const auto& [damaged, path] :
         {std::pair{current, files.currentPath()}, std::pair{backup, files.backupPath()}}) {
        std::string why;
        if (!damaged) {
            continue;
        }
        const std::string moved = SettingsFiles::moveAside(path, "damaged", Clock::now(), why);
        if (moved.empty()) {
            log("settings: could not keep a copy of the damaged %s (%s)", path.c_str(), why.c_str());
        } else {
            log("settings: the damaged %s is kept as %s", path.c_str(), moved.c_str());
            kept = true;
        }
    }
    if (kept) {
        tell("YOUR SAVED PROGRESS WAS DAMAGED.\nA COPY IS KEPT IN\n" + _folder +
             "\nAND THE GAME STARTS AFRESH.");
    }
}

void Settings::tell(const std::string& text) {
    // One load can raise several notices; they are joined so that a later one does not hide the
    // first.
    _notice = _notice.empty() ? text : _notice + "\n" + text;
}

std::string Settings::takeNotice() {
    // Empties the notice as it is handed over, so the same text is not shown twice.
    return std::exchange(_notice, std::string());
}

bool Settings::retryDue() const {
    const double now = Clock::nowPrecise();
    // A clock set back must not put the next try off by more than one delay.
    return _retryDelay == 0 || now >= _retryAt || now < _retryAt - _retryDelay;
}

bool Settings::flush() {
    // Nothing to write counts as success, and an in-memory store just forgets that it changed.
    if (!_dirty || _inMemory) {
        _dirty = false;
        return true;
    }
    if (_folder.empty()) {
        log("settings: no folder opened; nothing saved");
        return false;
    }
    // _dirty stays set here, and the values live on in memory.
    if (_keepFiles) {
        return false;
    }
    SettingsFiles files(_folder, _alternate);
    std::string why;
    const SettingsFiles::Saved saved = files.save(SettingsCodec::encode(_values), _currentGood, why);
    if (saved != SettingsFiles::Saved::No) {
        if (_failing) {
            log("settings: saved again after a failure");
        }
        if (saved == SettingsFiles::Saved::WithoutBackup && !_noBackupSaid) {
            log("settings: saved %s but kept no backup (%s)", files.currentPath().c_str(), why.c_str());
        }
        // Keeps the message to one for a run of saves without a backup; a save that makes one arms
        // it again.
        _noBackupSaid = saved == SettingsFiles::Saved::WithoutBackup;
        _dirty = _failing = false;
        // The file just written is complete, so the next save may turn it into the backup.
        _currentGood = true;
        _retryDelay = 0;
        return true;
    }
    if (!_failing) {
        log("settings: could not save %s (%s); the last good file is kept", files.currentPath().c_str(),
            why.c_str());
    }
    _failing = true;
    // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 60, as 64 is over the limit.
    _retryDelay = _retryDelay == 0 ? kFirstRetryDelay : std::min(2 * _retryDelay, kLongestRetryDelay);
    _retryAt = Clock::nowPrecise() + _retryDelay;
    // A failure after the rename (the folder sync) leaves the new file in place, complete.
    Values ignored;
    // Reads once, without pauses, because this may run at the end of a frame. The values go to
    // `ignored` so that the unsaved ones in memory are not replaced.
    _currentGood = readState(files.currentPath(), ignored, why, 1) == State::Good;
    return false;
}

void Settings::set(const std::string& key, Value v) {
    auto it = _values.find(key);
    // Values of different types are unequal, so storing the int 1 over the float 1 is a change.
    if (it != _values.end() && it->second == v) {
        return;
    }
    _values[key] = std::move(v);
    _dirty = true;
    // The hook's lambda holds the token and _frameHook only watches it. If the director drops the
    // hook, the token expires and the next change adds a new one.
    if (_autoSave && _frameHook.expired()) {
        auto token = std::make_shared<int>(0);
        _frameHook = token;
        Director::instance().addFrameEndHook([this, token] {
            if (_dirty && retryDue()) {
                flush();
            }
        });
    }
    // Catches changes made after the last frame, and ignores the retry delay.
    if (_autoSave && !_exitHooked) {
        _exitHooked = true;
        Application::addExitHook([] { Settings::instance().flush(); });
    }
}

template <class T> T Settings::get(const std::string& key, const T& def) const {
    auto it = _values.find(key);
    if (it == _values.end()) {
        return def;
    }
    // The stored type must match exactly: getFloat on a key set by setInt gives the default, with
    // no conversion.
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
    // True for a value of any type, so a getter of another type may still give its default.
    return _values.count(key) != 0;
}

} // namespace kite
