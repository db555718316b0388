#pragma once
#include <string>

namespace kite {

/// An open sound device: decoded effects by path, mixing channels and one music stream.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    /// Mixing channels for effects, numbered from 0.
    virtual int channels() const = 0;
    /// Decodes a file once; false if it cannot be read or decoded. A thread of its own may load
    /// while another uses the device.
    virtual bool load(const std::string& path) = 0;
    /// Starts a loaded file on a free channel; the channel, or -1.
    virtual int play(const std::string& path, bool loop) = 0;
    /// Pan -1 (left) to 1 (right).
    virtual void setPan(int channel, float pan) = 0;
    /// Volume 0 to 1.
    virtual void setVolume(int channel, float volume) = 0;
    virtual void halt(int channel) = 0;
    virtual bool isPlaying(int channel) const = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual void haltAll() = 0;
    /// Plays a music file in place of the current one; false if it cannot be decoded.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void haltMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
};

} // namespace kite
