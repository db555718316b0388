#pragma once
// The least a frame's covered pixels can cost: plain source-over loops the compiler vectorises,
// blending one screen-sized RGBA picture over another, measured in the bench's own run. The
// fastest of them sets the floor.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

class FillFloor {
public:
    /// Nanoseconds a pixel of the fastest loop; prints each loop's figure.
    static double sourceOverNsPerPixel() {
        const size_t pixels = 1152 * 768;
        std::vector<uint8_t> src(4 * pixels);
        std::vector<uint8_t> alpha(4 * pixels);
        std::vector<uint8_t> dst(4 * pixels, 90);
        for (size_t i = 0; i < src.size(); ++i) {
            src[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
            alpha[i] = static_cast<uint8_t>((i / 4) * 2654435761u >> 17);
        }
        std::vector<uint32_t> srcPixels(pixels);
        std::vector<uint32_t> dstPixels(pixels, 0x5a5a5a5au);
        std::memcpy(srcPixels.data(), src.data(), 4 * pixels);
        const double bytes = time(
            "bytes:", pixels, [&] { blendBytes(dst.data(), src.data(), alpha.data(), dst.size()); },
            dst.data());
        const double words = time(
            "pixels:", pixels, [&] { blendPixels(dstPixels.data(), srcPixels.data(), pixels); },
            reinterpret_cast<const uint8_t*>(dstPixels.data()));
        return std::min(bytes, words);
    }

private:
    // Each byte beside its pixel's alpha in a second picture.
    __attribute__((optimize("O3"))) static void blendBytes(uint8_t* dst, const uint8_t* src,
                                                           const uint8_t* alpha, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) {
            dst[i] = static_cast<uint8_t>((src[i] * alpha[i] + dst[i] * (255 - alpha[i]) + 255) >> 8);
        }
    }

    // Whole pixels, the alpha read from the source pixel, two channels to a 32-bit word; built for
    // the machine's widest vectors where it has them.
    __attribute__((optimize("O3"), target_clones("avx2", "default"))) static void
    blendPixels(uint32_t* dst, const uint32_t* src, size_t pixels) {
        for (size_t i = 0; i < pixels; ++i) {
            const uint32_t s = src[i];
            const uint32_t d = dst[i];
            const uint32_t a = s >> 24;
            const uint32_t na = 255 - a;
            const uint32_t rb = (((s & 0xff00ffu) * a + (d & 0xff00ffu) * na + 0x800080u) >> 8) & 0xff00ffu;
            const uint32_t ga =
                ((s >> 8 & 0xff00ffu) * a + (d >> 8 & 0xff00ffu) * na + 0x800080u) & 0xff00ff00u;
            dst[i] = rb | ga;
        }
    }

    template <class Blend>
    static double time(const char* name, size_t pixels, Blend blend, const uint8_t* out) {
        constexpr int kRounds = 100;
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < kRounds; ++round) {
            blend();
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        const double ns = 1e9 * spent.count() / (static_cast<double>(kRounds) * pixels);
        unsigned sum = 0;
        for (size_t i = 0; i < 4 * pixels; i += 4099) {
            sum += out[i];
        }
        std::printf("source-over, %-15s %.3f ns a pixel (check sum %u)\n", name, ns, sum);
        return ns;
    }
};
