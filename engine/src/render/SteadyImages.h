#pragma once
#include "engine/Types.h"
#include "render/SurfaceCopy.h"
#include "render/TurnedImage.h"

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kite {

class Texture;

/// Upright images drawn alike frame after frame, made once at their size in pixels with their
/// tint, opacity and mirroring applied, so that SDL copies them pixel for pixel.
///
/// SDL's software renderer scales or tints a copy at several times the cost of a plain one, and a
/// scaled copy cut by a band's edge is scaled anew by every band it reaches. An image is made when
/// it is asked for again within `kKeepFrames` (an image that moves by parts of a pixel may swing
/// between two sizes), so that fades and zooms of big pictures, which ask for a new one every
/// frame, cost nothing; small ones may be asked for at once. One left unasked for that long is
/// dropped.
class SteadyImages {
public:
    struct Request {
        std::shared_ptr<Texture> texture;
        /// Pixels of the texture.
        SDL_Rect source{};
        /// Size on the output in pixels.
        int width = 0;
        int height = 0;
        bool flipX = false;
        bool flipY = false;
        Color4 color;
        /// Made at the first asking: a small image copied by hand costs less than SDL's scaled
        /// copy (and its texture) in every band, even if it is never asked for again.
        bool atOnce = false;
    };
    /// A made image and the transparent parts of its rows.
    struct Image {
        std::shared_ptr<Texture> texture;
        std::shared_ptr<const std::vector<SurfaceCopy::Span>> spans;
    };
    /// Frames a request is remembered, and an image kept, without being asked for.
    static constexpr uint64_t kKeepFrames = 30;
    /// Bytes of pixels the images and cuts may hold beyond those of this frame and the last: a
    /// flight holds 16 to 32 MiB of them, and less makes its frames twice as slow.
    static constexpr size_t kBudgetBytes = 48 << 20;

    explicit SteadyImages(size_t budgetBytes = kBudgetBytes) : _budget(budgetBytes) {}

    /// The image made for this request; no texture while it is not steady or if it cannot be made.
    Image find(const Request& request);
    /// The same for a turned sprite; the image's spans are the parts of its rows inside the shape.
    Image findTurned(const TurnedImage::Shape& shape);
    /// A copy of the pixels of `rect` (inside the texture) at its top left, its sides rounded up to
    /// powers of two, made at once and kept while it is asked for: a sprite reads its pixels there,
    /// close together, instead of across a big atlas, and no renderer needs a copy of the whole.
    std::shared_ptr<Texture> findCut(const std::shared_ptr<Texture>& texture, SDL_Rect rect);
    /// Starts the next frame and drops what was not asked for in the last `kKeepFrames`.
    void nextFrame();
    /// Images held (cuts not counted).
    size_t getImageCount() const;
    /// Bytes of pixels of the images and cuts held.
    size_t getBytes() const { return _bytes; }

private:
    // What an image is made of: its kind first (0 an upright image, 1 a turned one, 2 a cut), then
    // its measures; held in place, so that asking costs no allocation.
    struct Key {
        const Texture* texture = nullptr;
        std::array<int32_t, 16> values{};
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::weak_ptr<Texture> source;
        Image image;
        uint64_t lastFrame = 0;
        bool failed = false;
    };
    // The entry for a key, its image made by `make` once it is steady.
    template <class Make>
    Image lookup(const Key& key, const std::shared_ptr<Texture>& source, const Make& make,
                 bool atOnce = false);
    static std::shared_ptr<Texture> make(const Request& request);
    static size_t bytesOf(const Entry& entry);
    // Drops the least recently asked for images not asked for in this frame or the last while over
    // budget.
    void trim();

    std::unordered_map<Key, Entry, KeyHash> _entries;
    uint64_t _frame = 1;
    size_t _budget;
    size_t _bytes = 0;
};

} // namespace kite
