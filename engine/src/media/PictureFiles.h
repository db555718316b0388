#pragma once
#include "engine/PictureBackend.h"

namespace kite {

/// Picture files decoded with SDL_image into textures.
class PictureFiles : public PictureBackend {
public:
    Picture load(const std::string& path) override;
    /// PNG files decode on a thread of their own (other formats at once).
    Picture startLoading(const std::string& path) override;
    void finishLoading() override;
    /// The pixels of a picture decoded in the background and not asked for in the second of frames
    /// since it was loaded go; they are decoded again if they are asked for later.
    void tidy(Texture& texture) override;
};

} // namespace kite
