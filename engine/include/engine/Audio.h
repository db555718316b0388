#pragma once
#include <string>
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

/// Sound effects and background music. Files are asset names ("audio/22_tada.mp3").
class Audio {
public:
    static Audio& instance();
    /// Loads an effect so that its first play does not stall.
    void preload(const std::string& file);
    /// Plays an effect; pan -1 (left) to 1 (right), gain 0 to 1. Returns its id (never 0), also when
    /// the file cannot be played.
    unsigned play(const std::string& file, bool loop, float pitch, float pan, float gain);
    /// Stops an effect; 0 or the id of a finished effect does nothing.
    void stop(unsigned id);
    void pauseAll();
    void resumeAll();
    void stopAll();
    /// Volume of all effects, 0 to 1.
    void setEffectsVolume(float v);
    float getEffectsVolume() const;
    /// Background music, kept apart from the effects.
    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    bool isMusicPlaying() const;
    /// What was started so far (every run; tests read it).
    const std::vector<PlayRecord>& playLog() const;
    void clearPlayLog();
};

} // namespace kite
