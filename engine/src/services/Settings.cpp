#include "engine/Settings.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "services/SettingsCodec.h"
#include "services/SettingsFiles.h"

namespace kite {

namespace {
bool readState(const std::string& path, Settings::Values& out, bool& exists, std::string& why) {
    std::string text;
    exists = SettingsFiles::read(path, text);
    if (!exists) {
        why = "missing";
        return false;
    }
    return SettingsCodec::decode(text, out, why);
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
    load();
    return !_values.empty();
}

void Settings::load() {
    SettingsFiles files(_folder);
    std::string why;
    if (!files.makeFolder(why)) {
        log("settings: cannot make the folder %s", why.c_str());
    }
    _values.clear();
    bool currentExists = false;
    _currentGood = readState(files.currentPath(), _values, currentExists, why);
    if (_currentGood) {
        return;
    }
    std::string currentWhy = why;
    bool backupExists = false;
    if (readState(files.backupPath(), _values, backupExists, why)) {
        log("settings: %s unreadable (%s); fell back to backup %s", files.currentPath().c_str(),
            currentWhy.c_str(), files.backupPath().c_str());
    } else if (!currentExists && !backupExists) {
        log("settings: no settings file in %s; starting empty", _folder.c_str());
    } else {
        log("settings: %s unreadable (%s) and backup %s unreadable (%s); starting empty",
            files.currentPath().c_str(), currentWhy.c_str(), files.backupPath().c_str(), why.c_str());
    }
}

bool Settings::flush() {
    if (!_dirty) {
        return true;
    }
    if (_folder.empty()) {
        log("settings: no folder opened; nothing saved");
        return false;
    }
    SettingsFiles files(_folder);
    std::string why;
    if (files.save(SettingsCodec::encode(_values), _currentGood, why)) {
        if (_failing) {
            log("settings: saved again after a failure");
        }
        _dirty = _failing = false;
        _currentGood = true;
        return true;
    }
    if (!_failing) {
        log("settings: could not save %s (%s); the last good file is kept", files.currentPath().c_str(),
            why.c_str());
    }
    _failing = true;
    // A failure after the rename (the folder sync) leaves the new file in place, complete.
    Values ignored;
    bool exists = false;
    _currentGood = readState(files.currentPath(), ignored, exists, why);
    return false;
}

void Settings::set(const std::string& key, Value v) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == v) {
        return;
    }
    _values[key] = std::move(v);
    _dirty = true;
    if (_autoSave && _frameHook.expired()) {
        auto token = std::make_shared<int>(0);
        _frameHook = token;
        Director::instance().addFrameEndHook([this, token] {
            if (_dirty) {
                flush();
            }
        });
    }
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
