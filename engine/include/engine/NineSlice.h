#pragma once
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace kite {

/// A frame stretched to any size with its corners kept: the frame is cut into 3 x 3 parts by
/// insets (in points); corners keep their size, edges stretch along, the centre both ways.
class NineSlice : public Node {
public:
    /// Insets default to a third of the frame each way.
    static std::shared_ptr<NineSlice> create(const std::string& frameName, Size size);
    void setInsets(float left, float right, float top, float bottom);
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;

private:
    std::shared_ptr<SpriteFrame> _frame;
    float _left = -1, _right = -1, _top = -1, _bottom = -1;
};

} // namespace kite
