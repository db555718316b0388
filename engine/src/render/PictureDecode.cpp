#include "render/PictureDecode.h"

#include "render/Texture.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kite {

namespace {
constexpr unsigned char kPngStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                         0,    0,   0,   13,  'I',  'H',  'D',  'R'};
// PNG allows up to 2^31 - 1; no surface is that big.
constexpr uint32_t kMaxSide = 1u << 16;

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
} // namespace

bool PictureDecode::readPngSize(const std::string& path, int& width, int& height, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "Couldn't open " + path + ": " + std::strerror(errno);
        return false;
    }
    unsigned char head[24];
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head || std::memcmp(head, kPngStart, sizeof kPngStart) != 0) {
        error = "not a PNG file";
        return false;
    }
    const uint32_t w = bigEndian(head + 16);
    const uint32_t h = bigEndian(head + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        error = "a PNG file of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

PictureDecode::PictureDecode(std::string path) : _path(std::move(path)) {
    // The image library sets itself up on first use, and SDL works out the processor's features on
    // first use, neither safe to race: done here, on the caller's thread, before any decoding thread
    // runs. (Raced, the features read half made elsewhere left the mixer unable to decode any MP3
    // file now and then.)
    IMG_Init(IMG_INIT_PNG);
    SDL_SIMDGetAlignment();
#ifndef __EMSCRIPTEN__
    // A browser page has one thread: there `take` decodes.
    try {
        _thread = std::thread([this] {
            _surface = Texture::decode(_path, _error);
            // SDL keeps an error text per thread and frees it only for threads of its own.
            SDL_TLSCleanup();
            _done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // Decoded by `take` instead: later, but the same picture.
    }
#endif
}

PictureDecode::~PictureDecode() {
    if (_thread.joinable()) {
        _thread.join();
    }
    SDL_FreeSurface(_surface);
}

SDL_Surface* PictureDecode::take(std::string& error) {
    if (_thread.joinable()) {
        _thread.join();
    } else if (_surface == nullptr && _error.empty()) {
        _surface = Texture::decode(_path, _error);
    }
    error = _error;
    SDL_Surface* surface = _surface;
    _surface = nullptr;
    return surface;
}

} // namespace kite
