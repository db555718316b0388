#pragma once
#include <SDL.h>

#include <atomic>
#include <string>
#include <thread>

namespace kite {

/// A picture file decoding on a thread of its own while the caller goes on; `take` waits for it.
class PictureDecode {
public:
    /// The width and height a PNG file's header gives; false with `error` if the file cannot be
    /// opened or does not begin as a PNG file does.
    static bool readPngSize(const std::string& path, int& width, int& height, std::string& error);
    /// Starts decoding `path`; if no thread can be started, `take` decodes it.
    explicit PictureDecode(std::string path);
    /// Waits for the thread.
    ~PictureDecode();
    PictureDecode(const PictureDecode&) = delete;
    PictureDecode& operator=(const PictureDecode&) = delete;
    const std::string& getPath() const { return _path; }
    /// Waits for the picture: its RGBA32 pixels, which the caller then owns, or null with `error`.
    /// Call once.
    SDL_Surface* take(std::string& error);
    /// Whether the thread has finished, so that `take` would not wait.
    bool isDone() const { return _done.load(std::memory_order_acquire); }

private:
    std::string _path;
    SDL_Surface* _surface = nullptr;
    std::string _error;
    std::thread _thread;
    std::atomic<bool> _done = false;
};

} // namespace kite
