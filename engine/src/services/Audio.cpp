/*
 * Plays effects and music by file name on one sound device and logs every play request, so a run
 * without a device still records them. The device opens at its first use or, ahead of time, on a
 * loader thread that hands it over through `_opening` and then decodes the files queued in
 * `_toLoad`. Each effect gets an id, which `_channelIds` ties to its channel. Shutting down leaves
 * the object ready to open again.
 */
#include "engine/Audio.h"

#include "engine/Application.h"
#include "engine/Backends.h"
#include "engine/Clock.h"
#ifdef __EMSCRIPTEN__
#include "engine/Director.h"
#endif
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/SoundDevice.h"

#include <algorithm>
#include <sys/stat.h>

namespace kite {

namespace {
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() {
    Application::addExitHook([this] { shutdown(); });
}

// Destroying a std::thread that is still joinable ends the program, so the loader is joined here
// even if no exit hook ran.
Audio::~Audio() {
    stopLoader();
}

// `_opened` is set before the attempt, so a failure is logged once and not retried until
// `shutdown` clears it. If a background opening is under way, `get` waits for it and leaves
// `_opening` invalid.
SoundDevice* Audio::mixer() {
    if (!_opened) {
        _opened = true;
        std::string why = "headless run";
        if (_opening.valid()) {
            auto opened = _opening.get();
            _mixer = std::move(opened.first);
            why = opened.second;
        } else if (backends().openSound == nullptr) {
            why = "no sound here";
        } else if (!Application::instance().isHeadless()) {
            _mixer = backends().openSound(why);
        }
        if (!_mixer) {
            log("audio: no sound device (%s); sounds are only recorded", why.c_str());
            return nullptr;
        }
        _channelIds.assign(static_cast<size_t>(_mixer->channels()), 0);
        _channelGains.assign(static_cast<size_t>(_mixer->channels()), 0);
    }
    return _mixer.get();
}

// `shutdown` comes first because it clears both flags; `_opened` without a device then makes
// `mixer` return null and open nothing.
void Audio::recordOnly() {
    shutdown();
    _opened = true;
    _recordOnly = true;
}

// The path itself comes first, then its .ogg and .wav siblings: a/hit.mp3 adds a/hit.ogg and
// a/hit.wav, while a/hit.ogg adds only a/hit.wav. A dot before the last slash belongs to a
// directory and cuts nothing off.
std::vector<std::string> Audio::candidates(const std::string& file) {
    std::string path = Files::assetPath(file);
    std::vector<std::string> list{path};
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    std::string stem =
        dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    for (const char* extension : {".ogg", ".wav"}) {
        if (stem + extension != path) {
            list.push_back(stem + extension);
        }
    }
    return list;
}

bool Audio::anyExists(const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(), fileExists);
}

void Audio::reportOnce(const std::string& file, const char* what) {
    std::lock_guard lock(_reportLock);
    if (_reported.insert(file).second) {
        log("audio: %s %s; it plays nothing", file.c_str(), what);
    }
}

bool Audio::loadAny(SoundDevice& device, const std::string& file) {
    for (const std::string& path : candidates(file)) {
        if (device.load(path)) {
            return true;
        }
    }
    return false;
}

void Audio::preload(const std::string& file) {
#ifdef __EMSCRIPTEN__
    // A browser page has one thread: decoding every effect at once held the splash back by a sixth
    // of a second. They decode one a frame from the next frame on; one played before its turn
    // decodes then, as a first play does.
    _putOff.push_back(file);
    if (_putOff.size() == 1) {
        Director::instance().runOnMainThread([this] { loadNextPutOff(); });
    }
#else
    load(file);
#endif
}

#ifdef __EMSCRIPTEN__
void Audio::loadNextPutOff() {
    if (_putOff.empty()) {
        return;
    }
    load(_putOff.front());
    _putOff.pop_front();
    if (!_putOff.empty()) {
        Director::instance().runOnMainThread([this] { loadNextPutOff(); });
    }
}
#endif

void Audio::load(const std::string& file) {
    if (_recordOnly) {
        return;
    }
    SoundDevice* m = mixer();
    // With a loader thread the file is only queued, and a failure is reported from there.
    if (m != nullptr && _loader.joinable()) {
        std::lock_guard lock(_loadLock);
        _toLoad.push_back(file);
        _loadWake.notify_one();
        return;
    }
    if (m != nullptr ? loadAny(*m, file) : anyExists(candidates(file))) {
        return;
    }
    reportOnce(file, m ? "cannot be decoded or is missing" : "is missing");
}

unsigned Audio::play(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // `isPlaying` takes 0 for no sound, so the counter skips it when it wraps round.
    if (++_lastId == 0) {
        ++_lastId;
    }
    _log.push_back({file, loop, pitch, pan, gain, Clock::nowPrecise(), false});
    SoundDevice* m = mixer();
    if (!m) {
        // Without a device a file only needs checking once, and recorded-only ones never.
        if (!_recordOnly && _checked.insert(file).second) {
            load(file);
        }
        return _lastId;
    }
    int channel = -1;
    for (const std::string& path : candidates(file)) {
        if (m->load(path)) {
            channel = m->play(path, loop);
            break;
        }
    }
    // Either no candidate loaded or the device gave no channel. `load` reports only the first
    // case; the returned id sits on no channel, so `isPlaying` is false for it.
    if (channel < 0) {
        load(file);
        return _lastId;
    }
    auto at = static_cast<size_t>(channel);
    _channelIds[at] = _lastId;
    _channelGains[at] = std::clamp(gain, 0.0f, 1.0f);
    m->setPan(channel, pan);
    applyGain(channel);
    return _lastId;
}

// Each channel keeps its own gain so that a later change of the effects volume can be applied
// afresh: gain 0.5 at volume 0.4 gives 0.2.
void Audio::applyGain(int channel) {
    _mixer->setVolume(channel, _channelGains[static_cast<size_t>(channel)] * _effectsVolume);
}

// Reads `_mixer` directly, so asking never opens the device. An id overwritten by a later effect
// on its channel is no longer found and counts as finished.
bool Audio::isPlaying(unsigned id) const {
    if (id == 0 || !_mixer) {
        return false;
    }
    auto it = std::find(_channelIds.begin(), _channelIds.end(), id);
    return it != _channelIds.end() && _mixer->isPlaying(static_cast<int>(it - _channelIds.begin()));
}

void Audio::stop(unsigned id) {
    // A finished effect's channel may carry another effect by now: only the id on it counts.
    if (isPlaying(id)) {
        auto it = std::find(_channelIds.begin(), _channelIds.end(), id);
        _mixer->halt(static_cast<int>(it - _channelIds.begin()));
    }
}

void Audio::pauseAll() {
    if (_mixer) {
        _mixer->pauseAll();
    }
}

void Audio::resumeAll() {
    if (_mixer) {
        _mixer->resumeAll();
    }
}

void Audio::stopAll() {
    if (_mixer) {
        _mixer->haltAll();
    }
}

void Audio::setEffectsVolume(float v) {
    _effectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (mixer()) {
        for (int channel = 0; channel < _mixer->channels(); ++channel) {
            applyGain(channel);
        }
    }
}

float Audio::getEffectsVolume() const {
    return _effectsVolume;
}

void Audio::playMusic(const std::string& file, bool loop) {
    _log.push_back({file, loop, 1, 0, 1, Clock::nowPrecise(), true});
    SoundDevice* m = mixer();
    _musicOn = false;
    if (_recordOnly) {
        return;
    }
    for (const std::string& path : candidates(file)) {
        // Without a device an existing file counts as playing, and `_musicOn` then answers for
        // `isMusicPlaying` until the music is stopped or replaced.
        if (m ? m->playMusic(path, loop) : fileExists(path)) {
            _musicOn = true;
            return;
        }
    }
    reportOnce(file, m ? "cannot be decoded or is missing" : "is missing");
}

void Audio::stopMusic() {
    _musicOn = false;
    if (_mixer) {
        _mixer->haltMusic();
    }
}

bool Audio::isMusicPlaying() const {
    return _mixer ? _mixer->isMusicPlaying() : _musicOn;
}

const std::vector<PlayRecord>& Audio::playLog() const {
    return _log;
}

void Audio::clearPlayLog() {
    _log.clear();
}

// A browser page has one thread, and a thread of our own would abort it: there the device opens at
// its first use, and `preload` spreads the decoding over the frames.
void Audio::openInBackground() {
#ifndef __EMSCRIPTEN__
    if (_opened || _opening.valid() || backends().openSound == nullptr ||
        Application::instance().isHeadless()) {
        return;
    }
    std::promise<std::pair<std::unique_ptr<SoundDevice>, std::string>> opened;
    _opening = opened.get_future();
    _stopLoading = false;
    _loader = std::thread([this, open = backends().openSound, forget = backends().forgetThread,
                           opened = std::move(opened)]() mutable {
        std::string why;
        std::unique_ptr<SoundDevice> device = open(why);
        // Alive until `stopLoader` has waited for this thread, whoever holds it by then.
        SoundDevice* loading = device.get();
        // Handed over before any decoding, so `mixer` waits only for the opening. The thread keeps
        // just the raw pointer; a null one skips the loop.
        opened.set_value({std::move(device), why});
        while (loading != nullptr) {
            std::unique_lock lock(_loadLock);
            _loadWake.wait(lock, [this] { return _stopLoading || !_toLoad.empty(); });
            if (_stopLoading) {
                break;
            }
            const std::string file = _toLoad.front();
            _toLoad.pop_front();
            // Decoding runs unlocked, so that `load` can queue more files meanwhile.
            lock.unlock();
            if (!loadAny(*loading, file)) {
                reportOnce(file, "cannot be decoded or is missing");
            }
        }
        if (forget != nullptr) {
            forget();
        }
    });
#endif
}

void Audio::stopLoader() {
    if (!_loader.joinable()) {
        return;
    }
    {
        // Set under the lock, the flag cannot slip in unseen between the loader's test and its
        // sleep. A file being decoded is finished first; those still queued are dropped.
        std::lock_guard lock(_loadLock);
        _stopLoading = true;
        _toLoad.clear();
    }
    _loadWake.notify_one();
    _loader.join();
}

// The loader uses a raw pointer to the device, so it must be joined before `_mixer` is reset. The
// play log, the last id and the effects volume survive.
void Audio::shutdown() {
    stopLoader();
    if (_opening.valid()) {
        // Nobody fetched the opened device: taking it out of the future and dropping the result
        // destroys it here.
        _opening.get();
    }
    _mixer.reset();
    _opened = false;
    _recordOnly = false;
    _musicOn = false;
    _channelIds.clear();
    _channelGains.clear();
    {
        std::lock_guard lock(_reportLock);
        _reported.clear();
    }
    _checked.clear();
}

} // namespace kite
