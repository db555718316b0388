#pragma once
#include "engine/SoundDevice.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kite {

/// The open sound device with SDL_mixer: decoded effects by path, channels and one music stream.
class AudioMixer : public SoundDevice {
public:
    /// Opens the device; null (with the reason in `why`) if there is none.
    static std::unique_ptr<SoundDevice> open(std::string& why);
    ~AudioMixer() override;
    int channels() const override { return kChannels; }
    bool load(const std::string& path) override;
    int play(const std::string& path, bool loop) override;
    void setPan(int channel, float pan) override;
    void setVolume(int channel, float volume) override;
    void halt(int channel) override;
    bool isPlaying(int channel) const override;
    void pauseAll() override;
    void resumeAll() override;
    void haltAll() override;
    bool playMusic(const std::string& path, bool loop) override;
    void haltMusic() override;
    bool isMusicPlaying() const override;

private:
    AudioMixer() = default;
    // The decoded file, decoded now if it was not yet; null if it cannot be.
    Mix_Chunk* chunkOf(const std::string& path);
    static constexpr int kChannels = 32;
    // Loads and plays may come from two threads at once; the lock guards the map, not decoding.
    std::mutex _chunksLock;
    std::map<std::string, Mix_Chunk*> _chunks;
    Mix_Music* _music = nullptr;
};

} // namespace kite
