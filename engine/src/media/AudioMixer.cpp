#include "media/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace kite {

#ifdef __EMSCRIPTEN__
namespace {
constexpr int kBrowserRate = 24000;
} // namespace
#endif

std::unique_ptr<SoundDevice> AudioMixer::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
#ifdef __EMSCRIPTEN__
    // A browser page has one thread, and converting every sound to the page's output rate as it
    // loaded took a third of a second of the start-up. The game's sounds are made at 24 kHz: the
    // mixer mixes at that rate and SDL converts the mix for the page as it plays.
    const int failed = Mix_OpenAudioDevice(kBrowserRate, MIX_DEFAULT_FORMAT, 2, 1024, nullptr, 0);
#else
    const int failed = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024);
#endif
    if (failed != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<AudioMixer>(new AudioMixer);
}

AudioMixer::~AudioMixer() {
    // Playback stops before the music and chunks are freed, and these go before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) {
        Mix_FreeMusic(_music);
    }
    for (auto& [path, chunk] : _chunks) {
        if (chunk) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioMixer::chunkOf(const std::string& path) {
    {
        std::lock_guard lock(_chunksLock);
        auto it = _chunks.find(path);
        if (it != _chunks.end()) {
            return it->second;
        }
    }
    // Decoded outside the lock, so that an effect played meanwhile does not wait for another's
    // decoding; of two threads decoding the same file, the first keeps its chunk.
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    std::lock_guard lock(_chunksLock);
    auto [it, added] = _chunks.emplace(path, chunk);
    if (!added && chunk != nullptr) {
        Mix_FreeChunk(chunk);
    }
    return it->second;
}

bool AudioMixer::load(const std::string& path) {
    return chunkOf(path) != nullptr;
}

int AudioMixer::play(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkOf(path);
    return chunk != nullptr ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
}

void AudioMixer::setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the far side gets quieter: pan 0.5 gives left 127 and right 255.
    auto left = static_cast<Uint8>(255 * std::min(1.0f, 1 - pan));
    auto right = static_cast<Uint8>(255 * std::min(1.0f, 1 + pan));
    Mix_SetPanning(channel, left, right);
}

void AudioMixer::setVolume(int channel, float volume) {
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void AudioMixer::halt(int channel) {
    Mix_HaltChannel(channel);
}

bool AudioMixer::isPlaying(int channel) const {
    return Mix_Playing(channel) != 0;
}

void AudioMixer::pauseAll() {
    // Pauses sound channels only; music is separate in the mixer.
    Mix_Pause(-1);
}

void AudioMixer::resumeAll() {
    Mix_Resume(-1);
}

void AudioMixer::haltAll() {
    Mix_HaltChannel(-1);
}

bool AudioMixer::playMusic(const std::string& path, bool loop) {
    // Loaded before the old music is halted, so a failed load leaves that playing.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        return false;
    }
    haltMusic();
    _music = music;
    // Here 1 means play once, while for channels 0 does.
    return Mix_PlayMusic(_music, loop ? -1 : 1) == 0;
}

void AudioMixer::haltMusic() {
    Mix_HaltMusic();
    if (_music) {
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
}

bool AudioMixer::isMusicPlaying() const {
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

} // namespace kite
