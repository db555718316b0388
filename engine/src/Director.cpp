/*
 * Holds the running scene and the view and drives one frame at a time through step: queued tasks,
 * resize check, scene step, frame-end hooks, then drawing. A replaced scene is kept until the next
 * step begins, so its own code can finish even when it asked for the replacement. Tasks may be
 * queued from other threads; only that queue is locked. The visible size is worked out from the
 * view on each call, so the drawing scale follows a resize.
 */
#include "engine/Director.h"

#include "StartupTimes.h"
#include "StepOrder.h"
#include "engine/Backends.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/PictureBackend.h"
#include "engine/PictureCache.h"

namespace kite {

Director& Director::instance() {
    // Never destroyed: nodes alive at exit must not outlive it.
    static Director* director = new Director;
    return *director;
}

void Director::setView(std::unique_ptr<View> view) {
    _view = std::move(view);
}

void Director::setDesignResolution(Size size) {
    _design = size;
}

Size Director::getVisibleSize() const {
    if (!_view) {
        return _design;
    }
    const Size frame = _view->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return _design;
    }
    // Compares the aspect ratios without dividing. A frame at least as wide in shape as the design
    // keeps the design's height and gains width; a narrower one keeps the width and gains height.
    // With a 480x320 design, a 1920x1080 frame gives about 569x320 and a 1024x768 frame gives
    // 480x360.
    if (frame.width * _design.height >= _design.width * frame.height) {
        return {_design.height * frame.width / frame.height, _design.height};
    }
    return {_design.width, _design.width * frame.height / frame.width};
}

float Director::getPointScale() const {
    const Size visible = getVisibleSize();
    if (!_view || visible.height <= 0) {
        return 1;
    }
    return _view->getFrameSize().height / visible.height;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    replaceScene(std::move(scene));
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (scene == _scene) {
        return;
    }
    // The old scene is moved out first, so _scene is already null while its onExit runs.
    std::shared_ptr<Scene> old = std::move(_scene);
    if (old) {
        if (old->isRunning()) {
            old->onExit();
        }
        _retired.push_back(std::move(old));
    }
    _scene = std::move(scene);
    StepOrder::instance().treeChanged();
    if (_scene && !_scene->isRunning()) {
        _scene->onEnter();
    }
}

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(fn));
}

void Director::addFrameEndHook(std::function<void()> fn) {
    _frameEnd.push_back(std::move(fn));
}

void Director::step(double dt) {
    _retired.clear();
    Clock::advance(dt);
    std::vector<std::function<void()>> tasks;
    {
        // The lock covers only the swap. A task can therefore call runOnMainThread itself, and
        // what it queues runs in the next step.
        std::lock_guard lock(_queueMutex);
        tasks.swap(_queue);
    }
    for (auto& task : tasks) {
        task();
    }
    const Size visible = getVisibleSize();
    if (visible.width != _laidOut.width || visible.height != _laidOut.height) {
        // A recorded width of zero, as reset leaves it, marks the first layout, which is stored
        // without posting the event.
        const bool first = _laidOut.width == 0;
        _laidOut = visible;
        if (!first) {
            EventDispatcher::instance().post(kResizedEvent);
        }
    }
    ++_frames;
    // With animation off, the clock, the tasks, the resize event and the frame count still go on;
    // the scene, the hooks and drawing do not.
    if (!_animating) {
        return;
    }
    if (_scene) {
        // Nodes stay alive for the whole step even if an action or timer removes them; those that
        // left the scene meanwhile are skipped.
        StepOrder::instance().step(_scene.get(), dt);
    }
    // Hooks added meanwhile run from the next frame.
    for (size_t i = 0, count = _frameEnd.size(); i < count; ++i) {
        _frameEnd[i]();
    }
    if (_view) {
        PictureCache::instance().tidy();
        draw();
    }
}

void Director::draw() {
    // The first frame of the game is timed as a window shows it: drawn and presented.
    const bool timedReady = _readyFrame && StartupTimes::wanted();
    _readyFrame = false;
    if (!_view) {
        return;
    }
    if (timedReady) {
        _view->drawAndPresent(_scene.get(), getPointScale());
        // Ready also means that nothing the next frames draw is still being decoded.
        if (backends().pictures != nullptr) {
            backends().pictures->finishLoading();
        }
        StartupTimes::mark("ready");
    } else {
        _view->drawFrame(_scene.get(), getPointScale());
    }
}

bool Director::saveScreenshot(const std::string& path) {
    if (!_view) {
        log("Director: no view to take a screenshot of (%s)", path.c_str());
        return false;
    }
    return _view->saveScreenshot(_scene.get(), getPointScale(), path);
}

void Director::reset() {
    // The scene leaves while the view still exists, so code in onExit can still ask for the
    // visible size.
    if (_scene && _scene->isRunning()) {
        _scene->onExit();
    }
    _scene.reset();
    _retired.clear();
    StepOrder::instance().clear();
    _view.reset();
    {
        std::lock_guard lock(_queueMutex);
        _queue.clear();
    }
    _frameEnd.clear();
    _design = {480, 320};
    _laidOut = {};
    _contentScale = 1;
    _interval = 1.0 / 60;
    _animating = true;
    _ending = false;
    _readyFrame = false;
    _frames = 0;
}

} // namespace kite
