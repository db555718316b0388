#include "media/PictureFiles.h"

#include "render/Texture.h"

namespace kite {

PictureBackend::Picture PictureFiles::load(const std::string& path) {
    Picture picture;
    picture.texture = Texture::load(path);
    if (picture.texture != nullptr) {
        picture.width = picture.texture->getWidth();
        picture.height = picture.texture->getHeight();
    }
    return picture;
}

} // namespace kite
