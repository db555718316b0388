#pragma once
#include "engine/Types.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kite {

class Action;
class Canvas;
class StepOrder;

/// Tag of a node or action that has none.
constexpr int kNoTag = -1;
/// Repeat count of a timer that fires until it is unscheduled.
constexpr unsigned kForever = std::numeric_limits<unsigned>::max();

/// Base of everything in the scene graph: a transform, a draw order, children, actions and timers.
///
/// Geometry: `position` is where the anchor point sits in the parent's space (bottom-left origin,
/// y up). With `setAnchorIsOrigin(true)` (layers, scenes) the position is where the node's
/// bottom-left corner sits instead, while scale and rotation still pivot on the anchor point.
/// Rotation is in degrees, clockwise positive. Children with a negative draw order are drawn before
/// their parent, the others after it; equal draw orders keep the order in which they were added.
class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;
    /// A plain empty node.
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- hierarchy ---
    /// Adds a child with a draw order and a tag (kNoTag keeps the child's own tag); a child that has a
    /// parent is moved (it keeps its actions and timers).
    void addChild(Ptr child, int drawOrder = 0, int tag = kNoTag);
    /// Removes a child; its actions and timers, and those of its descendants, stop.
    void removeChild(Node* child);
    /// Removes the first child with that tag, if any.
    void removeChildByTag(int tag);
    /// Removes every child.
    void removeAllChildren();
    /// Removes this node from its parent (it may be destroyed at once if nothing else holds it).
    void removeFromParent();
    /// First child with that tag, or null.
    Node* getChildByTag(int tag) const;
    /// Children in drawing order.
    const std::vector<Ptr>& getChildren() const;
    /// The parent, or null.
    Node* getParent() const { return _parent; }
    /// A shared handle to this node.
    Ptr ptr() { return shared_from_this(); }

    // --- properties ---
    void setPosition(Vec2 p) { _position = p; }
    void setPosition(float x, float y) { _position = {x, y}; }
    Vec2 getPosition() const { return _position; }
    void setPositionX(float x) { _position.x = x; }
    void setPositionY(float y) { _position.y = y; }
    void setAnchorPoint(Vec2 a) { _anchor = a; }
    Vec2 getAnchorPoint() const { return _anchor; }
    /// With true, the position names the bottom-left corner rather than the anchor point.
    void setAnchorIsOrigin(bool on) { _anchorIsOrigin = on; }
    bool isAnchorOrigin() const { return _anchorIsOrigin; }
    virtual void setContentSize(Size s) { _contentSize = s; }
    Size getContentSize() const { return _contentSize; }
    void setScale(float s) { _scaleX = _scaleY = s; }
    void setScale(float sx, float sy) {
        _scaleX = sx;
        _scaleY = sy;
    }
    void setScaleX(float s) { _scaleX = s; }
    void setScaleY(float s) { _scaleY = s; }
    /// The x scale (equal to the y scale unless they were set apart).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    /// Rotation in degrees, clockwise positive.
    void setRotation(float degrees) { _rotation = degrees; }
    float getRotation() const { return _rotation; }
    void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    /// Changes the draw order among the siblings (ties then go after the existing ones).
    void setDrawOrder(int order);
    int getDrawOrder() const { return _drawOrder; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    /// Opacity 0 to 255; multiplied into children that cascade opacity.
    virtual void setOpacity(uint8_t o) { _opacity = o; }
    uint8_t getOpacity() const { return _opacity; }
    /// Tint multiplied into the node's own colours.
    virtual void setColor(Color3 c) { _color = c; }
    Color3 getColor() const { return _color; }
    /// With true the children's opacity is multiplied by this node's opacity when drawn.
    void setCascadeOpacity(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacity() const { return _cascadeOpacity; }
    /// With true the children's tint is multiplied by this node's tint when drawn.
    void setCascadeColor(bool on) { _cascadeColor = on; }
    bool isCascadeColor() const { return _cascadeColor; }

    // --- transforms ---
    /// Transform from this node's space to its parent's.
    Affine nodeToParent() const;
    /// Transform from this node's space to the scene's (world) space.
    Affine nodeToWorld() const;
    /// A world point in this node's space.
    Vec2 toNodeSpace(Vec2 world) const;
    /// A point of this node's space in world space.
    Vec2 toWorldSpace(Vec2 local) const;
    /// The node's content rectangle in its parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- actions ---
    /// Starts an action on this node and returns it.
    Action* runAction(std::shared_ptr<Action> action);
    /// Stops every action of this node (not of its children).
    void stopAllActions();
    /// Stops one action.
    void stopAction(Action* action);
    /// Stops the first running action with that tag.
    void stopActionByTag(int tag);
    /// Running action with that tag, or null.
    Action* getActionByTag(int tag) const;
    /// How many actions run on this node.
    size_t getNumberOfRunningActions() const;

    // --- timers ---
    using TimerFn = std::function<void(float)>;
    /// Calls fn every frame with the frame time, until unscheduled. One per key.
    void scheduleEveryFrame(TimerFn fn, const std::string& key);
    /// Calls fn every `interval` seconds (leftover time carries over), `repeat` + 1 times in all
    /// (kForever: until unscheduled), the first call after `delay` + `interval`. Rescheduling a
    /// key replaces its timer.
    void schedule(TimerFn fn, const std::string& key, float interval, unsigned repeat = kForever,
                  float delay = 0);
    /// Calls fn once after `delay` seconds.
    void scheduleOnce(TimerFn fn, const std::string& key, float delay);
    /// Stops the timer of that key.
    void unschedule(const std::string& key);
    /// Stops every timer of this node.
    void unscheduleAll();
    /// Whether a timer with that key is scheduled.
    bool isScheduled(const std::string& key) const;

    // --- pause ---
    /// Stops this node's timers, actions and touch listeners (not its children's).
    void pause();
    /// Restarts what `pause` stopped.
    void resume();
    bool isPaused() const { return _paused; }

    // --- life in the running scene ---
    /// Whether the node is part of the running scene.
    bool isRunning() const { return _running; }
    /// Called when the node joins the running scene.
    virtual void onEnter();
    /// Called when the node leaves the running scene.
    virtual void onExit();

    // --- engine internals (public for the engine's own classes) ---
    /// Advances this node's actions by dt seconds (nothing while paused).
    void stepActions(double dt);
    /// Advances this node's timers by dt seconds (nothing while paused).
    void stepTimers(double dt);
    /// Draws this node and its children unless hidden. `parentOpacity` (0 to 1) and `parentColor`
    /// are what the ancestors cascade into this node: 1 and white at the root.
    void visit(Canvas& canvas, const Affine& parentToWorld, float parentOpacity, Color3 parentColor);
    /// Draws this node's own content; `opacity` (0 to 1) and `color` already include the node's own
    /// opacity and tint and what its ancestors cascade. A plain node draws nothing.
    virtual void draw(Canvas& canvas, const Affine& toWorld, float opacity, Color3 color);
    /// Appends this node and its descendants, pre-order in drawing order.
    void collect(std::vector<Ptr>& out);

private:
    friend class StepOrder;
    struct Timer;
    void sortChildren() const;
    Ptr detachChild(Node* child);
    void cleanup();
    void purgeTimers();
    // Drops the actions stopped while the node stepped, and the old places of those started again.
    void settleActions();
    void addTimer(std::unique_ptr<Timer> timer);

    Node* _parent = nullptr;
    mutable std::vector<Ptr> _children;
    mutable bool _childrenDirty = false;
    Vec2 _position;
    Vec2 _anchor;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    bool _visible = true;
    bool _anchorIsOrigin = false;
    bool _paused = false;
    bool _running = false;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    int _drawOrder = 0;
    uint64_t _arrival = 0;
    int _tag = kNoTag;
    uint8_t _opacity = 255;
    Color3 _color;
    std::vector<std::shared_ptr<Action>> _actions;
    // While the actions step, stopped ones stay in the list until the step is over.
    bool _steppingActions = false;
    bool _stoppedActions = false;
    // Actions started again while stepping, whose old place is dropped after the step.
    std::vector<const Action*> _restarted;
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _steppingTimers = false;
    // Where the director's stepping order last put this node.
    uint32_t _stepBuild = 0;
    uint32_t _stepIndex = 0;
};

} // namespace kite
