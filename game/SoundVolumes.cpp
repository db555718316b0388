#include "game/SoundVolumes.h"

#include <cmath>

namespace {
// The music clips: the record fanfare, "ta-da", and the polkas, the brass band, the carnival bells
// and the rattle the crowd plays along with; every other sound is an effect.
constexpr const char* kMusic[] = {"audio/22_fanfare_record",   "audio/22_tada",
                                  "audio/22_ambient_golica_",  "audio/22_ambient_fanclub_",
                                  "audio/22_ambient_kurenti_", "audio/22_ambient_raglja_"};
} // namespace

bool SoundVolumes::isMusic(const std::string& file) {
    for (const char* prefix : kMusic) {
        if (file.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

int SoundVolumes::steps(float volume, int old) {
    if (!std::isfinite(volume)) {
        return old;
    }
    return clampSteps(static_cast<int>(std::lround(volume * kSteps)));
}

float SoundVolumes::gainFor(const std::string& file, float gain) const {
    return gain * (isMusic(file) ? get_music() : get_effects());
}
