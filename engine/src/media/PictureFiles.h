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
    /// Pixels of a picture not drawn for a second of frames go; they are decoded again if it is.
    void tidy(Texture& texture) override;
};

} // namespace kite
