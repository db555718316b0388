#pragma once
#include "engine/Sprite.h"

namespace kite {

/// A sprite shown from the left up to a percentage of its width.
class ProgressBar : public Node {
public:
    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    /// 0 to 100.
    void setPercentage(float p);
    float getPercentage() const { return _percent; }
    Sprite* getSprite() const { return _sprite.get(); }
    void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color) override;

private:
    std::shared_ptr<Sprite> _sprite;
    float _percent = 0;
};

} // namespace kite
