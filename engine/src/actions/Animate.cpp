#include "actions/Animate.h"

#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <cmath>

namespace kite {

namespace {
// Keeps a frame that starts at an exact multiple of the frame time from showing a frame late.
constexpr double kTimeSlack = 1e-6;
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
    const size_t total = _frames.size() * _loops;
    const double frameIndex = _secondsPerFrame > 0 ? t * _duration / _secondsPerFrame + kTimeSlack : 0;
    const size_t step = std::min(total - 1, static_cast<size_t>(std::floor(frameIndex)));
    const size_t index = step % _frames.size();
    if (index != _shown) {
        _shown = index;
        _sprite->setFrameName(_frames[index]);
    }
}

Action::Ptr act::animate(std::vector<std::string> frameNames, float secondsPerFrame, unsigned loops,
                         bool restore) {
    return std::make_shared<Animate>(std::move(frameNames), secondsPerFrame, loops, restore);
}

} // namespace kite
