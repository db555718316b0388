#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstring>

// Whether two RGBA32 surfaces have the same size and hold the same pixels, row by row (pitches may
// differ).
inline bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) {
        return false;
    }
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + y * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + y * b->pitch,
                        4 * static_cast<size_t>(a->w)) != 0) {
            return false;
        }
    }
    return true;
}
