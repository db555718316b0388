#pragma once
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kite {

/// The open sound device with SDL_mixer: decoded effects by path, channels and one music stream.
class AudioMixer {
public:
    /// Opens the device; null (with the reason in `why`) if there is none.
    static std::unique_ptr<AudioMixer> open(std::string& why);
    ~AudioMixer();
    /// Mixer channels for effects.
    int channels() const { return kChannels; }
    /// Decodes a file once; false if it cannot be read or decoded.
    bool load(const std::string& path);
    /// Starts a loaded file on a free channel; the channel, or -1.
    int play(const std::string& path, bool loop);
    /// Pan -1 (left) to 1 (right).
    void setPan(int channel, float pan);
    /// Volume 0 to 1.
    void setVolume(int channel, float volume);
    void halt(int channel);
    bool isPlaying(int channel) const;
    void pauseAll();
    void resumeAll();
    void haltAll();
    /// Plays a music file in place of the current one; false if it cannot be decoded.
    bool playMusic(const std::string& path, bool loop);
    void haltMusic();
    bool isMusicPlaying() const;

private:
    AudioMixer() = default;
    static constexpr int kChannels = 32;
    std::map<std::string, Mix_Chunk*> _chunks;
    Mix_Music* _music = nullptr;
};

} // namespace kite
