/*
 * Keeps a tree of nodes and lets it move, tick and draw. A parent shares ownership of its
 * children, while the way back up is a plain pointer that is cleared when they part. StepOrder
 * calls stepActions and then stepTimers on running, unpaused nodes, and visit hands transform,
 * opacity and colour down the tree. Callbacks may change the lists being walked, so both steps
 * mark what has ended and drop it afterwards. StepOrder keeps its own order of the nodes and lets
 * quiet ones sleep, so changes to tree, actions or pause have to be reported to it.
 */
#include "engine/Node.h"

#include "StepOrder.h"
#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kite {

namespace {
// Ties of draw order keep the order of arrival; one counter for all nodes keeps it unambiguous.
uint64_t nextArrival = 1;
// Summed frame times, and intervals given as float, miss exact multiples by a little; this keeps a
// timer of 0.3 s firing on frame 18 at 1/60 s rather than on frame 19.
constexpr double kTimeSlack = 1e-6;

// Scales each channel with 255 as one, rounding down: 200 by 128 gives 25600 / 255 = 100, and 255
// leaves the other value as it is.
Color3 multiply(Color3 x, Color3 y) {
    return {static_cast<uint8_t>(x.r * y.r / 255), static_cast<uint8_t>(x.g * y.g / 255),
            static_cast<uint8_t>(x.b * y.b / 255)};
}
} // namespace

// One scheduled callback. `elapsed` serves the delay first and the interval after it; `repeat`
// counts the calls after the first, so 2 means three calls. A `dead` timer no longer fires but may
// stay in the list until the step is over.
struct Node::Timer {
    std::string key;
    TimerFn fn;
    bool everyFrame = false;
    double interval = 0;
    unsigned repeat = kForever;
    double delay = 0;
    double elapsed = 0;
    unsigned calls = 0;
    bool dead = false;
};

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() : _arrival(nextArrival++) {}

// Children may outlive this node through other owners, so their way back up is cut before it
// dangles.
Node::~Node() {
    for (auto& child : _children) {
        child->_parent = nullptr;
    }
    EventDispatcher::instance().removeListenersFor(this);
}

// --- hierarchy ---

void Node::addChild(Ptr child, int drawOrder, int tag) {
    if (!child) {
        return;
    }
    // Walks up to the root: a cycle would make the nodes own each other and nodeToWorld loop
    // without end.
    for (Node* n = this; n; n = n->_parent) {
        if (n == child.get()) {
            log("addChild: a node cannot become a child of itself or of its descendant");
            return;
        }
    }
    // Moving a child detaches it without cleanup, so its actions and timers go on under the new
    // parent.
    if (child->_parent) {
        child->_parent->detachChild(child.get());
    }
    child->_parent = this;
    child->_drawOrder = drawOrder;
    if (tag != kNoTag) {
        child->_tag = tag;
    }
    // A fresh arrival number puts the child after those already here with the same draw order.
    child->_arrival = nextArrival++;
    _children.push_back(child);
    _childrenDirty = true;
    if (_running) {
        StepOrder::instance().treeChanged();
        if (!child->_running) {
            child->onEnter();
        }
    }
}

// Takes the child out but keeps its actions and timers; removeChild adds the cleanup. Returns null
// if the node is not a child of this one, otherwise an owner that keeps it alive for the caller.
Node::Ptr Node::detachChild(Node* child) {
    auto find = [&] {
        return std::find_if(_children.begin(), _children.end(),
                            [&](const Ptr& c) { return c.get() == child; });
    };
    auto it = find();
    if (it == _children.end()) {
        return nullptr;
    }
    Ptr keep = *it;
    // StepOrder walks plain pointers, so during a step it has to hold the node until the step
    // ends.
    StepOrder::instance().left(keep);
    if (_running) {
        StepOrder::instance().treeChanged();
    }
    // The child leaves the running scene while it is still in the list and knows its parent, so
    // exit handlers can still reach both.
    if (keep->_running) {
        keep->onExit();
        // onExit handlers may have changed the children.
        it = find();
    }
    if (it != _children.end()) {
        _children.erase(it);
    }
    keep->_parent = nullptr;
    return keep;
}

// Ends the actions and timers of the whole subtree, whose callbacks could otherwise keep things
// alive or fire again if the node is added back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (auto& child : _children) {
        child->cleanup();
    }
}

void Node::removeChild(Node* child) {
    if (Ptr keep = detachChild(child)) {
        keep->cleanup();
    }
}

void Node::removeChildByTag(int tag) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child);
    }
}

void Node::removeAllChildren() {
    // The list is emptied first, so exit handlers find no children here and may add new ones
    // without disturbing this loop.
    std::vector<Ptr> old = std::move(_children);
    _children.clear();
    if (_running) {
        StepOrder::instance().treeChanged();
    }
    for (auto& child : old) {
        StepOrder::instance().left(child);
        if (child->_running) {
            child->onExit();
        }
        child->_parent = nullptr;
        child->cleanup();
    }
}

void Node::removeFromParent() {
    if (_parent) {
        _parent->removeChild(this);
    }
}

// Looks at direct children alone; if several share the tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
    for (auto& child : getChildren()) {
        if (child->_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

const std::vector<Node::Ptr>& Node::getChildren() const {
    sortChildren();
    return _children;
}

// Sorting waits until somebody needs the order, so adding many children costs one sort. Arrival
// numbers are unique, which makes the result definite although std::sort is not stable.
void Node::sortChildren() const {
    if (!_childrenDirty) {
        return;
    }
    std::sort(_children.begin(), _children.end(), [](const Ptr& x, const Ptr& y) {
        return x->_drawOrder != y->_drawOrder ? x->_drawOrder < y->_drawOrder : x->_arrival < y->_arrival;
    });
    _childrenDirty = false;
}

void Node::setDrawOrder(int order) {
    _drawOrder = order;
    // Setting the order counts as arriving anew: the node moves behind its equals in the list and
    // is drawn over them, even if the value did not change.
    _arrival = nextArrival++;
    if (_parent) {
        _parent->_childrenDirty = true;
        if (_parent->_running) {
            // Stepping follows drawing order, so the kept step order is out of date as well.
            StepOrder::instance().treeChanged();
        }
    }
}

// --- transforms ---

Affine Node::nodeToParent() const {
    const double rad = _rotation * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    const Vec2 ap{_anchor.x * _contentSize.width, _anchor.y * _contentSize.height};
    const Vec2 pivot = _anchorIsOrigin ? _position + ap : _position;
    // Clockwise rotation with y up: x' = x cos + y sin, y' = -x sin + y cos.
    Affine t{cs * _scaleX, -sn * _scaleX, sn * _scaleY, cs * _scaleY, 0, 0};
    const Vec2 moved = t.apply(ap);
    t.tx = pivot.x - moved.x;
    t.ty = pivot.y - moved.y;
    return t;
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = _parent; p; p = p->_parent) {
        // The parent goes on the left, so the node's own transform is applied first and the root's
        // last.
        t = p->nodeToParent() * t;
    }
    return t;
}

Vec2 Node::toNodeSpace(Vec2 world) const {
    return nodeToWorld().inverted().apply(world);
}

Vec2 Node::toWorldSpace(Vec2 local) const {
    return nodeToWorld().apply(local);
}

// The upright box, in the parent's space, around the four turned corners. The 100 x 50 node turned
// by 90 in the example of nodeToParent gives {-15, -30, 50, 100}. Children do not count.
Rect Node::getBoundingBox() const {
    const Affine t = nodeToParent();
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({_contentSize.width, 0}),
                             t.apply({0, _contentSize.height}),
                             t.apply({_contentSize.width, _contentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// --- actions ---

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) {
        return nullptr;
    }
    // Wakes the node first: a sleeper's clock has to be caught up before its actions change.
    StepOrder::instance().touch(this);
    // An action stopped and started again while the node steps keeps its old place until the step
    // is over; only its new place stays.
    if (_steppingActions && action->isStopped() &&
        std::any_of(_actions.begin(), _actions.end(), [&](const auto& a) { return a == action; })) {
        _restarted.push_back(action.get());
    }
    action->start(this);
    _actions.push_back(action);
    StepOrder::instance().activityChanged(this);
    return action.get();
}

void Node::stopAllActions() {
    StepOrder::instance().touch(this);
    for (auto& action : _actions) {
        action->markStopped();
    }
    // During a step the list must keep its places, so the marked actions stay until settleActions
    // drops them.
    if (_steppingActions) {
        _stoppedActions = true;
        return;
    }
    _actions.clear();
    StepOrder::instance().activityChanged(this);
}

void Node::stopAction(Action* action) {
    StepOrder::instance().touch(this);
    auto it = std::find_if(_actions.begin(), _actions.end(),
                           [&](const auto& a) { return a.get() == action && !a->isStopped(); });
    if (it == _actions.end()) {
        return;
    }
    (*it)->markStopped();
    if (_steppingActions) {
        _stoppedActions = true;
        return;
    }
    _actions.erase(it);
    StepOrder::instance().activityChanged(this);
}

void Node::stopActionByTag(int tag) {
    if (Action* action = getActionByTag(tag)) {
        stopAction(action);
    }
}

Action* Node::getActionByTag(int tag) const {
    StepOrder::instance().touch(this);
    for (auto& action : _actions) {
        if (action->getTag() == tag && !action->isStopped()) {
            return action.get();
        }
    }
    return nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    size_t running = 0;
    for (auto& action : _actions) {
        running += action->isStopped() ? 0 : 1;
    }
    // A restarted action is in the list twice and both places look running. One stopped and
    // started once in this step counts 2 - 1 = 1.
    for (const Action* again : _restarted) {
        running -= again->isStopped() ? 0 : 1;
    }
    return running;
}

void Node::stepActions(double dt) {
    if (_paused || _actions.empty()) {
        return;
    }
    // Actions may stop or start actions (or remove the node) while they step: those stopped keep
    // their place, and so stay alive, until every action has stepped; those started wait for the
    // next frame.
    _steppingActions = true;
    // Indexes and a fixed count, because runAction may append and so move the list's storage
    // during a step.
    const size_t count = _actions.size();
    for (size_t i = 0; i < count; ++i) {
        Action* action = _actions[i].get();
        if (action->isStopped()) {
            continue;
        }
        action->step(dt);
        if (action->isDone() && !action->isStopped()) {
            stopAction(action);
        }
    }
    _steppingActions = false;
    if (_stoppedActions || !_restarted.empty()) {
        settleActions();
    }
}

// Removes the old place of each restarted action, the first one found since new places are
// appended, and then whatever is still stopped.
void Node::settleActions() {
    for (const Action* again : _restarted) {
        auto old =
            std::find_if(_actions.begin(), _actions.end(), [&](const auto& a) { return a.get() == again; });
        if (old != _actions.end()) {
            _actions.erase(old);
        }
    }
    _restarted.clear();
    std::erase_if(_actions, [](const auto& a) { return a->isStopped(); });
    _stoppedActions = false;
    StepOrder::instance().activityChanged(this);
}

// --- timers ---

void Node::addTimer(std::unique_ptr<Timer> timer) {
    unschedule(timer->key);
    _timers.push_back(std::move(timer));
    StepOrder::instance().activityChanged(this);
}

void Node::scheduleEveryFrame(TimerFn fn, const std::string& key) {
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->everyFrame = true;
    addTimer(std::move(t));
}

void Node::schedule(TimerFn fn, const std::string& key, float interval, unsigned repeat, float delay) {
    auto t = std::make_unique<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    addTimer(std::move(t));
}

void Node::scheduleOnce(TimerFn fn, const std::string& key, float delay) {
    // The wait becomes the interval, and a repeat of 0 makes the first call the last.
    schedule(std::move(fn), key, delay, 0);
}

void Node::unschedule(const std::string& key) {
    for (auto& t : _timers) {
        if (t->key == key) {
            t->dead = true;
        }
    }
    purgeTimers();
}

void Node::unscheduleAll() {
    for (auto& t : _timers) {
        t->dead = true;
    }
    purgeTimers();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(_timers.begin(), _timers.end(),
                       [&](const auto& t) { return !t->dead && t->key == key; });
}

void Node::purgeTimers() {
    // A timer's callback may be running: dead timers are dropped only once the step is over.
    if (!_steppingTimers && std::erase_if(_timers, [](const auto& t) { return t->dead; }) > 0) {
        StepOrder::instance().activityChanged(this);
    }
}

void Node::stepTimers(double dt) {
    if (_paused || _timers.empty()) {
        return;
    }
    _steppingTimers = true;
    // Timers added by a callback start with the next frame.
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = *_timers[i];
        if (t.dead) {
            continue;
        }
        if (t.everyFrame) {
            t.fn(static_cast<float>(dt));
            continue;
        }
        t.elapsed += dt;
        if (t.delay > 0) {
            if (t.elapsed + kTimeSlack < t.delay) {
                continue;
            }
            // Time beyond the delay counts towards the first interval. With delay 0.5 and interval
            // 0.2, the first call is due at 0.7 s.
            t.elapsed -= t.delay;
            t.delay = 0;
        }
        // An interval of 0 fires once a frame; otherwise every whole interval that has passed fires.
        const bool perFrame = t.interval <= 0;
        // With interval 0.1 a frame of 0.25 s fires twice and leaves 0.05 for the next. `dead` is
        // checked again each round because the callback may unschedule its own timer.
        while (!t.dead && (perFrame || t.elapsed + kTimeSlack >= t.interval)) {
            if (t.repeat != kForever && t.calls >= t.repeat) {
                // Marked before the last call, so the callback already sees its key as free and
                // may schedule it again.
                t.dead = true;
            }
            ++t.calls;
            if (perFrame) {
                t.elapsed = 0;
                t.fn(static_cast<float>(dt));
                break;
            }
            t.elapsed -= t.interval;
            t.fn(static_cast<float>(t.interval));
        }
    }
    _steppingTimers = false;
    purgeTimers();
}

// --- pause ---

void Node::pause() {
    // Must come before the flag: a sleeper is caught up on the frames before the pause, and the
    // paused ones are not added to its clock.
    StepOrder::instance().touch(this);
    _paused = true;
}

void Node::resume() {
    _paused = false;
}

// --- life in the running scene ---

void Node::onEnter() {
    // Set before the children enter, so that a child added by a handler enters at once; the check
    // below then keeps it from entering twice.
    _running = true;
    // A copy, which also keeps the children alive: handlers may add, remove or move siblings while
    // this loop runs.
    const std::vector<Ptr> children = getChildren();
    for (auto& child : children) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    StepOrder::instance().touch(this);
    const std::vector<Ptr> children = getChildren();
    for (auto& child : children) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
    // Cleared last, so the children leave while their parent still counts as running.
    _running = false;
}

// --- drawing ---

void Node::visit(Canvas& canvas, const Affine& parentToWorld, float parentOpacity, Color3 parentColor) {
    // Hides the whole subtree, since the children are drawn from here.
    if (!_visible) {
        return;
    }
    const Affine toWorld = parentToWorld * nodeToParent();
    const float opacity = parentOpacity * _opacity / 255.f;
    const Color3 color = multiply(_color, parentColor);
    // Without cascading, children start afresh from 1 and the default colour instead of this
    // node's values.
    const float childOpacity = _cascadeOpacity ? opacity : 1.f;
    const Color3 childColor = _cascadeColor ? color : Color3{};
    sortChildren();
    size_t i = 0;
    // Children of negative order lie behind the node: with orders -1, 0 and 2, the first is drawn
    // before it and the others after.
    for (; i < _children.size() && _children[i]->_drawOrder < 0; ++i) {
        _children[i]->visit(canvas, toWorld, childOpacity, childColor);
    }
    draw(canvas, toWorld, opacity, color);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(canvas, toWorld, childOpacity, childColor);
    }
}

void Node::draw(Canvas&, const Affine&, float, Color3) {}

// Lists the subtree with each parent before its children, including those of negative order. The
// nodes must be owned by shared pointers, as shared_from_this throws otherwise.
void Node::collect(std::vector<Ptr>& out) {
    out.push_back(shared_from_this());
    for (auto& child : getChildren()) {
        child->collect(out);
    }
}

} // namespace kite
