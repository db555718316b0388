#include "media/PictureFiles.h"

#include "render/Texture.h"

namespace kite {

namespace {
// Long enough that a picture preloaded for the next page is still there when it comes.
constexpr int kUntakenFrames = 60;

PictureBackend::Picture pictureOf(std::shared_ptr<Texture> texture) {
    PictureBackend::Picture picture;
    picture.texture = std::move(texture);
    // A null texture is passed on as it is, and the picture keeps its default width and height.
    if (picture.texture != nullptr) {
        picture.width = picture.texture->getWidth();
        picture.height = picture.texture->getHeight();
    }
    return picture;
}
} // namespace

PictureBackend::Picture PictureFiles::load(const std::string& path) {
    return pictureOf(Texture::load(path));
}

PictureBackend::Picture PictureFiles::startLoading(const std::string& path) {
    return pictureOf(Texture::loadInBackground(path));
}

void PictureFiles::finishLoading() {
    Texture::finishBackgroundLoads();
}

void PictureFiles::tidy(Texture& texture) {
    texture.letGoIfUntaken(kUntakenFrames);
}

} // namespace kite
