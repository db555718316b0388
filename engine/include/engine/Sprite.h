#pragma once
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace kite {

/// A textured rectangle from a sprite frame or a picture file. A sprite whose frame is missing
/// draws nothing and keeps working.
class Sprite : public Node {
public:
    /// A sprite of the named atlas frame (empty, and logged once, if there is none).
    static std::shared_ptr<Sprite> createWithFrameName(const std::string& frameName);
    /// A sprite of a stand-alone picture file of the asset folder.
    static std::shared_ptr<Sprite> createWithPicture(const std::string& file);
    /// A sprite with no frame (draws nothing until one is set).
    static std::shared_ptr<Sprite> create();
    Sprite();
    /// Shows another atlas frame; the content size follows the frame.
    void setFrameName(const std::string& frameName);
    /// Shows a frame; null empties the sprite.
    void setFrame(std::shared_ptr<SpriteFrame> frame);
    std::shared_ptr<SpriteFrame> getFrame() const { return _frame; }
    /// Name of the frame shown, or empty.
    const std::string& getFrameName() const;
    void setFlippedX(bool f) { _flipX = f; }
    void setFlippedY(bool f) { _flipY = f; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;

private:
    std::shared_ptr<SpriteFrame> _frame;
    bool _flipX = false;
    bool _flipY = false;
};

} // namespace kite
