#pragma once
#include <memory>
#include <string>

namespace kite {

class Texture;

/// Decodes picture files into textures.
class PictureBackend {
public:
    /// A decoded picture and its size in pixels.
    struct Picture {
        std::shared_ptr<Texture> texture;
        int width = 0;
        int height = 0;
    };
    virtual ~PictureBackend() = default;
    /// Decodes a file (PNG and the other formats the backend reads); a null texture, logged, on
    /// failure.
    virtual Picture load(const std::string& path) = 0;
};

} // namespace kite
