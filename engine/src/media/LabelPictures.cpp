#include "media/LabelPictures.h"

#include "render/Texture.h"

namespace kite {

std::shared_ptr<Texture> LabelPictures::find(const std::string& key) {
    auto it = _byKey.find(key);
    if (it == _byKey.end()) {
        return nullptr;
    }
    _order.splice(_order.begin(), _order, it->second);
    return it->second->picture;
}

void LabelPictures::add(const std::string& key, const std::shared_ptr<Texture>& picture) {
    if (picture == nullptr || _byKey.count(key) != 0) {
        return;
    }
    _order.push_front({key, picture});
    _byKey[key] = _order.begin();
    _bytes += bytesOf(*picture);
    // The newest stays even if it alone is over the budget: the label drawing it holds it anyway.
    while (_bytes > _budget && _order.size() > 1) {
        const Entry& oldest = _order.back();
        _bytes -= bytesOf(*oldest.picture);
        _byKey.erase(oldest.key);
        _order.pop_back();
    }
}

size_t LabelPictures::bytesOf(const Texture& picture) {
    return 4 * static_cast<size_t>(picture.getWidth()) * picture.getHeight();
}

} // namespace kite
