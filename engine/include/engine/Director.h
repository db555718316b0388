#pragma once
#include "engine/Scene.h"
#include "engine/View.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kite {

/// Runs the frames: the running scene, the view, the design resolution and the main-thread queue.
///
/// One frame, in order: tasks handed to the main thread, input, actions of every node of the
/// running scene, timers of every node, the frame-end hooks, drawing. Without a view nothing is
/// drawn and the visible area is the design resolution.
class Director {
public:
    static Director& instance();
    /// The view, or null before one is set.
    View* getView() const { return _view.get(); }
    void setView(std::unique_ptr<View> view);
    /// Design resolution with the height held fixed while the view is at least as wide as the design:
    /// the visible height is `size.height`, the width follows the view's aspect ratio. A narrower view
    /// holds the width fixed instead, and the height follows.
    void setDesignResolution(Size size);
    Size getDesignResolution() const { return _design; }
    /// The visible area in points.
    Size getVisibleSize() const;
    /// The custom event posted at the start of a frame whose visible area differs from the last
    /// frame's (a resized window, full screen, another monitor); no payload.
    static constexpr const char* kResizedEvent = "KITE_VISIBLE_SIZE_CHANGED";
    /// Points to pixels of the view.
    float getPointScale() const;
    void setContentScaleFactor(float f) { _contentScale = f; }
    /// Pixels per point of the art (2.4: a 240-pixel frame is 100 points).
    float getContentScaleFactor() const { return _contentScale; }

    /// Shows the first scene.
    void runWithScene(std::shared_ptr<Scene> scene);
    /// Replaces the running scene (at once).
    void replaceScene(std::shared_ptr<Scene> scene);
    Scene* getRunningScene() const { return _scene.get(); }

    void setAnimationInterval(double seconds) { _interval = seconds; }
    double getAnimationInterval() const { return _interval; }
    /// Restarts updating and drawing after `stopAnimation`.
    void startAnimation() { _animating = true; }
    /// Stops updating and drawing; input and the main-thread queue still run.
    void stopAnimation() { _animating = false; }
    bool isAnimating() const { return _animating; }

    /// Queues fn to run on the main thread at the start of the next frame (any thread may call it).
    void runOnMainThread(std::function<void()> fn);
    /// Adds a hook run at the end of every frame, before drawing; one added by a hook runs from the
    /// next frame on.
    void addFrameEndHook(std::function<void()> fn);

    /// Runs one frame of `dt` seconds.
    void step(double dt);
    /// Draws the running scene into the view and presents it.
    void draw();
    /// Writes what the view shows as a PNG file; false on failure.
    bool saveScreenshot(const std::string& path);
    /// The game is ready: the frame being run is the first to show it. Start-up timing (see
    /// VORLO_STARTUP_TIMES in the README) marks the moment this frame is presented (drawn even
    /// headless) and every picture started in the background is decoded, whichever comes later.
    void markReady() { _readyFrame = true; }
    /// Frames run so far.
    uint64_t getFrameCount() const { return _frames; }
    /// Asks the main loop to end after this frame.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }
    /// Drops the scene, the view and every hook (tests).
    void reset();

private:
    std::unique_ptr<View> _view;
    std::shared_ptr<Scene> _scene;
    Size _design{480, 320};
    // The visible area the last frame laid out for; zero before the first frame.
    Size _laidOut{};
    float _contentScale = 1;
    double _interval = 1.0 / 60;
    bool _animating = true;
    bool _ending = false;
    bool _readyFrame = false;
    uint64_t _frames = 0;
    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queue;
    // A deque: a hook that adds one is not moved while it runs.
    std::deque<std::function<void()>> _frameEnd;
    // Scenes replaced during a frame live until the next one starts: their nodes may be on the stack.
    std::vector<std::shared_ptr<Scene>> _retired;
};

} // namespace kite
