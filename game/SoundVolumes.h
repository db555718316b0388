#pragma once
#include <string>

// The player's two volumes, effects (the jump, the crowd, the ambience) and music (the fanfares and
// the bands' tunes), each from 0 to 1 in tenths. The engine has one volume for all effects, which
// stays the sound switch (on 1, off 0); the game starts every sound at its own gain times the
// volume of its group, so a change is heard from the next sound on.
class SoundVolumes {
public:
    static constexpr int kSteps = 10;

    /// Whether the file is one of the music clips.
    static bool isMusic(const std::string& file);

    float get_effects() const { return static_cast<float>(effects) / kSteps; }
    float get_music() const { return static_cast<float>(music) / kSteps; }
    /// The nearest tenth in 0..1; a value that is not a number leaves the volume as it is.
    void set_effects(float volume) { effects = steps(volume, effects); }
    void set_music(float volume) { music = steps(volume, music); }
    /// One tenth up (+1) or down (-1), staying within 0..1.
    void stepEffects(int direction) { effects = clampSteps(effects + direction); }
    void stepMusic(int direction) { music = clampSteps(music + direction); }
    /// The gain to start `file` at: `gain` times its group's volume.
    float gainFor(const std::string& file, float gain) const;

private:
    static int clampSteps(int n) { return n < 0 ? 0 : n > kSteps ? kSteps : n; }
    static int steps(float volume, int old);

    int effects = kSteps;
    int music = kSteps;
};
