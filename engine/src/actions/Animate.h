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
    // Keeps the range of progress that gives this step again, so that most frames compute nothing.
    void keepStep(size_t step, size_t total);
    // The frame of that name, looked up once (a fan's two frames alternate for minutes).
    const std::shared_ptr<SpriteFrame>& frameAt(size_t index);

    std::vector<std::string> _frames;
    double _secondsPerFrame;
    unsigned _loops;
    bool _restore;
    Sprite* _sprite = nullptr;
    std::shared_ptr<SpriteFrame> _original;
    size_t _shown = 0;
    // The step of the last update and its frame, so that the next step needs no division.
    bool _stepped = false;
    size_t _step = 0;
    size_t _stepIndex = 0;
    double _sameFrom = 0;
    double _sameUntil = 0;
    std::vector<std::shared_ptr<SpriteFrame>> _found;
    std::vector<bool> _lookedUp;
};

} // namespace kite
