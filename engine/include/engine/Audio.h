#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kite {

/// One effect or piece of music that was started (kept in headless runs for tests).
struct PlayRecord {
    std::string file;
    bool loop = false;
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    /// Wall-clock time of the start (Clock::nowPrecise()).
    double time = 0;
    bool music = false;
};

class SoundDevice;

/// Sound effects and background music. Files are asset names ("audio/22_tada.mp3"); a file that is
/// missing or cannot be decoded is looked for with the extension ".ogg", then ".wav".
///
/// Headless runs, and runs where no sound device opens, play nothing but record every start.
class Audio {
public:
    /// The process-wide audio service.
    static Audio& instance();
    ~Audio();
    /// Loads an effect so that its first play does not stall; on the device's own thread if it
    /// was opened in the background (its faults are logged from there).
    void preload(const std::string& file);
    /// Plays an effect; pan -1 (left) to 1 (right), gain 0 to 1. Returns its id (never 0, never
    /// repeated), also when the file cannot be played. Pitch is recorded but every effect plays at
    /// its own speed (the game only uses 1).
    unsigned play(const std::string& file, bool loop, float pitch, float pan, float gain);
    /// Stops an effect; 0 or the id of a finished effect does nothing.
    void stop(unsigned id);
    /// Whether that effect is still sounding (paused effects count).
    bool isPlaying(unsigned id) const;
    /// Pauses every effect; the music goes on.
    void pauseAll();
    /// Resumes the paused effects.
    void resumeAll();
    /// Stops every effect; the music goes on.
    void stopAll();
    /// Volume of all effects, 0 to 1.
    void setEffectsVolume(float v);
    /// Volume of all effects, 0 to 1.
    float getEffectsVolume() const;
    /// Starts background music in place of any before, kept apart from the effects.
    void playMusic(const std::string& file, bool loop);
    /// Stops the background music.
    void stopMusic();
    /// Whether music plays (not paused); without a device, whether a playable file was started.
    bool isMusicPlaying() const;
    /// What was started so far (every run; tests read it).
    const std::vector<PlayRecord>& playLog() const;
    /// Forgets the play log.
    void clearPlayLog();
    /// Closes the sound device and forgets loaded sounds; the next use opens it again. Run at exit.
    void shutdown();
    /// Starts opening the sound device on a thread of its own, so that a slow device (or one that
    /// fails slowly) does not hold up the window's start; the first use waits for it. The thread
    /// then decodes the effects `preload` names until `shutdown`. Does nothing once the device is
    /// open or where none would be opened, and in a browser page, which has one thread.
    void openInBackground();
    /// Plays nothing until `shutdown` and only records, for programs that must not open a sound
    /// device; no file is looked for, and music never counts as playing.
    void recordOnly();

private:
    Audio();
    // The mixer, opened on first use; null without a device.
    SoundDevice* mixer();
    // The asset paths to try for a name, in order.
    static std::vector<std::string> candidates(const std::string& file);
    static bool anyExists(const std::vector<std::string>& paths);
    void reportOnce(const std::string& file, const char* what);
    // Loads the first of a name's files the device decodes; false if none.
    static bool loadAny(SoundDevice& device, const std::string& file);
    // Lets the loader end and waits for it.
    void stopLoader();
    void applyGain(int channel);
    void load(const std::string& file);
#ifdef __EMSCRIPTEN__
    // Loads the next effect `preload` put off, and asks for the one after it in the next frame.
    void loadNextPutOff();
    std::deque<std::string> _putOff;
#endif

    std::unique_ptr<SoundDevice> _mixer;
    // The device being opened by `openInBackground`, and why there is none if it fails.
    std::future<std::pair<std::unique_ptr<SoundDevice>, std::string>> _opening;
    // The thread that opens the device, then loads the files handed to it.
    std::thread _loader;
    std::mutex _loadLock;
    std::condition_variable _loadWake;
    std::deque<std::string> _toLoad;
    bool _stopLoading = false;
    // Guards `_reported`, which the loader fills too.
    std::mutex _reportLock;
    bool _opened = false;
    bool _recordOnly = false;
    unsigned _lastId = 0;
    // The effect id and gain of each mixer channel.
    std::vector<unsigned> _channelIds;
    std::vector<float> _channelGains;
    float _effectsVolume = 1;
    bool _musicOn = false;
    std::vector<PlayRecord> _log;
    std::set<std::string> _reported;
    // Files already looked for while there is no device.
    std::set<std::string> _checked;
};

} // namespace kite
