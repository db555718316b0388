#pragma once
// Compares a PNG written by a test with a committed golden picture in tests/data/golden.
//
// A pixel matches when each channel is within `channelTolerance` of the golden one; the test fails
// when more than `maxMissFraction` of the pixels miss, and leaves a diff picture (misses in red)
// beside the shot. VORLO_UPDATE_GOLDEN=1 writes the shot as the new golden instead (look at it).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

inline void expectMatchesGolden(const std::string& shot, const std::string& name, int channelTolerance,
                                double maxMissFraction) {
    namespace fs = std::filesystem;
    const std::string golden = VORLO_TEST_DATA "/golden/" + name + ".png";
    const char* update = std::getenv("VORLO_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        fs::create_directories(fs::path(golden).parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden written to " << golden;
    }
    SDL_Surface* gotRaw = IMG_Load(shot.c_str());
    SDL_Surface* wantRaw = IMG_Load(golden.c_str());
    ASSERT_NE(gotRaw, nullptr) << "cannot read " << shot;
    ASSERT_NE(wantRaw, nullptr) << "no golden at " << golden << " (VORLO_UPDATE_GOLDEN=1 writes it)";
    SDL_Surface* got = SDL_ConvertSurfaceFormat(gotRaw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* want = SDL_ConvertSurfaceFormat(wantRaw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(gotRaw);
    SDL_FreeSurface(wantRaw);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    SDL_Surface* diff = SDL_CreateRGBSurfaceWithFormat(0, got->w, got->h, 32, SDL_PIXELFORMAT_RGBA32);
    size_t misses = 0;
    for (int y = 0; y < got->h; ++y) {
        const uint8_t* a = static_cast<const uint8_t*>(got->pixels) + y * got->pitch;
        const uint8_t* b = static_cast<const uint8_t*>(want->pixels) + y * want->pitch;
        uint8_t* d = static_cast<uint8_t*>(diff->pixels) + y * diff->pitch;
        for (int x = 0; x < got->w; ++x, a += 4, b += 4, d += 4) {
            bool miss = false;
            for (int c = 0; c < 4; ++c) {
                miss = miss || std::abs(a[c] - b[c]) > channelTolerance;
            }
            misses += miss ? 1 : 0;
            d[0] = miss ? 255 : a[0] / 4;
            d[1] = miss ? 0 : a[1] / 4;
            d[2] = miss ? 0 : a[2] / 4;
            d[3] = 255;
        }
    }
    const double fraction = static_cast<double>(misses) / (static_cast<double>(got->w) * got->h);
    if (fraction > maxMissFraction) {
        IMG_SavePNG(diff, (shot + ".diff.png").c_str());
    }
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
    SDL_FreeSurface(diff);
    EXPECT_LE(fraction, maxMissFraction)
        << misses << " pixels differ from " << golden << "; see " << shot << ".diff.png";
}
