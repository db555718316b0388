#pragma once
#include "engine/Layer.h"

namespace kite {

/// A layer filled with one colour.
class ColorLayer : public Layer {
public:
    /// A visible-area-sized layer of that colour.
    static std::shared_ptr<ColorLayer> create(Color4 color);
    /// A layer of that colour and size.
    static std::shared_ptr<ColorLayer> create(Color4 color, Size size);
    explicit ColorLayer(Color4 color);
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;
};

} // namespace kite
