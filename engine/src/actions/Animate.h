#pragma once
#include "engine/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

class Sprite;
struct SpriteFrame;

/// Shows sprite frames in turn on a sprite, a fixed time each, a number of loops.
class Animate : public IntervalAction {
public:
    Animate(std::vector<std::string> frames, double secondsPerFrame, unsigned loops, bool restore);
    Ptr clone() const override;
    void update(double t) override;

protected:
    void onStart() override;

private:
    std::vector<std::string> _frames;
    double _secondsPerFrame;
    unsigned _loops;
    bool _restore;
    Sprite* _sprite = nullptr;
    std::shared_ptr<SpriteFrame> _original;
    size_t _shown = 0;
};

} // namespace kite
