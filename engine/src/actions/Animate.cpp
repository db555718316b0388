#include "actions/Animate.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kite {

namespace {
// Keeps a frame that starts at an exact multiple of the frame time from showing a frame late.
constexpr double kFrameSlack = 1e-6;
} // namespace

Animate::Animate(std::vector<std::string> frames, double secondsPerFrame, unsigned loops, bool restore)
    : IntervalAction(secondsPerFrame * static_cast<double>(frames.size()) * loops),
      _frames(std::move(frames)), _secondsPerFrame(secondsPerFrame), _loops(loops), _restore(restore) {}

Action::Ptr Animate::clone() const {
    return std::make_shared<Animate>(_frames, _secondsPerFrame, _loops, _restore);
}

void Animate::onStart() {
    _sprite = dynamic_cast<Sprite*>(_target);
    if (!_sprite) {
        if (_target) {
            log("animate: the action runs on a node that is not a sprite; nothing is shown");
        }
        return;
    }
    _original = _sprite->getFrame();
    _shown = _frames.size();
    _stepped = false;
    update(0);
}

void Animate::update(double t) {
    if (!_sprite || _frames.empty() || _loops == 0) {
        return;
    }
    if (t >= 1 && _restore) {
        _sprite->setFrame(_original);
        return;
    }
    if (_stepped && t >= _sameFrom && t < _sameUntil) {
        return;
    }
    const size_t total = _frames.size() * _loops;
    const double frameIndex = _secondsPerFrame > 0 ? t * _duration / _secondsPerFrame + kFrameSlack : 0;
    // The whole frames passed, at most the last; progress is never negative, so truncating floors.
    const size_t step = frameIndex >= static_cast<double>(total - 1) ? total - 1
                        : frameIndex > 0 ? static_cast<size_t>(static_cast<int64_t>(frameIndex))
                                         : 0;
    size_t index = 0;
    if (_stepped && step == _step) {
        index = _stepIndex;
    } else if (_stepped && step == _step + 1) {
        index = _stepIndex + 1 == _frames.size() ? 0 : _stepIndex + 1;
    } else {
        index = step % _frames.size();
    }
    _stepped = true;
    _step = step;
    _stepIndex = index;
    keepStep(step, total);
    if (index != _shown) {
        _shown = index;
        _sprite->setFrame(frameAt(index));
    }
}

void Animate::keepStep(size_t step, size_t total) {
    constexpr double kForever = std::numeric_limits<double>::infinity();
    if (_secondsPerFrame <= 0 || _duration <= 0) {
        _sameFrom = -kForever;
        _sameUntil = kForever;
        setQuiet(_sameFrom, 1);
        return;
    }
    // The progress for which the step's value lies at least kMargin inside [step, step + 1): far
    // more than the rounding of the formula, so every progress in there gives this step exactly.
    constexpr double kMargin = 1e-7;
    const double perStep = _secondsPerFrame / _duration;
    const double at = static_cast<double>(step) - kFrameSlack;
    _sameFrom = step == 0 ? -kForever : (at + kMargin) * perStep;
    _sameUntil = step + 1 >= total ? kForever : (at + 1 - kMargin) * perStep;
    // Before its end the action shows the same frame all through that range. (At the end the
    // original frame may come back, which `update` decides.)
    setQuiet(_sameFrom, std::min(_sameUntil, 1.0));
}

const std::shared_ptr<SpriteFrame>& Animate::frameAt(size_t index) {
    if (_found.empty()) {
        _found.resize(_frames.size());
        _lookedUp.assign(_frames.size(), false);
    }
    if (!_lookedUp[index]) {
        _lookedUp[index] = true;
        _found[index] = SpriteFrameCache::instance().find(_frames[index]);
    }
    return _found[index];
}

Action::Ptr act::animate(std::vector<std::string> frameNames, float secondsPerFrame, unsigned loops,
                         bool restore) {
    return std::make_shared<Animate>(std::move(frameNames), secondsPerFrame, loops, restore);
}

} // namespace kite
