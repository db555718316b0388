/*
 * Delivers named events, touches and keys to registered listeners. A dispatch walks a list of its
 * own, and removal flags an entry dead as well as dropping it, so handlers may add or remove
 * listeners meanwhile. A touch is offered in order when it begins; the listeners that accept it
 * are remembered and alone hear its moves and its end. One counter numbers all three kinds of
 * listener, so an id is enough to remove one. Nodes are held as plain pointers, so
 * removeListenersFor must be called before a node with listeners is destroyed.
 */
#include "engine/EventDispatcher.h"

#include "engine/Director.h"
#include "engine/Node.h"

#include <algorithm>
#include <unordered_map>

namespace kite {

struct EventDispatcher::Custom {
    ListenerId id;
    int priority;
    std::function<void(CustomEvent&)> handler;
    bool dead = false;
};

struct EventDispatcher::TouchEntry {
    ListenerId id;
    TouchListener listener;
    // Null for a fixed-priority listener.
    Node* node;
    int priority;
    bool dead = false;
};

struct EventDispatcher::KeyEntry {
    ListenerId id;
    KeyListener listener;
    // Null for a listener that hears keys whatever the scene does; otherwise the node must be
    // running and not paused.
    Node* node;
    bool dead = false;
};

namespace {
// Numbers every node of a tree in drawing order: children below the parent, the parent, the rest.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, size_t>& out) {
    // The split works only if children with a negative draw order come first in the list, as the
    // loop stops at the first other one.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getDrawOrder() < 0; ++i) {
        numberInDrawingOrder(children[i].get(), out);
    }
    // The number is the count of nodes entered so far. A root with two childless children of order
    // -1 and 2 gives 0 to the first child, 1 to itself and 2 to the second.
    out.emplace(node, out.size());
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i].get(), out);
    }
}

// Dead entries are flagged and dropped from the lists; copies held by a running dispatch see the
// flag and skip them.
template <typename Entry> bool dropWhere(std::vector<std::shared_ptr<Entry>>& list, auto pred) {
    bool any = false;
    std::erase_if(list, [&](const std::shared_ptr<Entry>& e) {
        if (!pred(*e)) {
            return false;
        }
        e->dead = true;
        any = true;
        return true;
    });
    return any;
}

// Calls one handler, picked by the member pointer, on the live listeners in the order they were
// registered. Unlike a touch, a key cannot be swallowed.
template <typename Entry>
void dispatchKey(const std::vector<std::shared_ptr<Entry>>& keys, Key key,
                 std::function<void(Key)> KeyListener::*handler) {
    const auto snapshot = keys;
    for (auto& entry : snapshot) {
        // A dead entry's node may be gone already (an earlier listener of this key removed it).
        if (entry->dead || !(entry->listener.*handler)) {
            continue;
        }
        if (!entry->node || (entry->node->isRunning() && !entry->node->isPaused())) {
            (entry->listener.*handler)(key);
        }
    }
}
} // namespace

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed: nodes that die at exit still unregister from it.
    static EventDispatcher* dispatcher = new EventDispatcher;
    return *dispatcher;
}

// --- custom events ---

ListenerId EventDispatcher::addListener(const std::string& name, std::function<void(CustomEvent&)> handler,
                                        int priority) {
    auto entry = std::make_shared<Custom>(Custom{_next++, priority, std::move(handler)});
    auto& list = _custom[name];
    // The list stays sorted by priority, lowest first, and upper_bound puts a newcomer behind its
    // equals: into priorities 0, 0, 5 a new 0 goes at index 2.
    auto at = std::upper_bound(list.begin(), list.end(), priority,
                               [](int p, const std::shared_ptr<Custom>& e) { return p < e->priority; });
    list.insert(at, entry);
    return entry->id;
}

void EventDispatcher::post(const std::string& name, void* payload) {
    auto it = _custom.find(name);
    if (it == _custom.end() || it->second.empty()) {
        return;
    }
    // Listeners may add or remove listeners, or post again: run over a copy.
    const std::vector<std::shared_ptr<Custom>> snapshot = it->second;
    // Copied because a handler may destroy the string that name refers to.
    const std::string eventName = name;
    for (auto& entry : snapshot) {
        if (entry->dead || !entry->handler) {
            continue;
        }
        // Each listener gets its own event object, but the payload pointer is the same for all.
        CustomEvent event{eventName, payload};
        entry->handler(event);
    }
}

void EventDispatcher::removeListener(ListenerId id) {
    // Ids are unique across the lists, so the search stops at the first list that held it. An
    // unknown id changes nothing.
    auto matches = [id](const auto& e) { return e.id == id; };
    for (auto& [name, list] : _custom) {
        if (dropWhere(list, matches)) {
            return;
        }
    }
    if (!dropWhere(_touch, matches)) {
        dropWhere(_keys, matches);
    }
}

size_t EventDispatcher::listenerCount(const std::string& name) const {
    auto it = _custom.find(name);
    return it == _custom.end() ? 0 : it->second.size();
}

// --- registration of input listeners ---

ListenerId EventDispatcher::addTouchListener(TouchListener listener, Node* node) {
    _touch.push_back(std::make_shared<TouchEntry>(TouchEntry{_next++, std::move(listener), node, 0}));
    return _touch.back()->id;
}

ListenerId EventDispatcher::addTouchListenerWithPriority(TouchListener listener, int priority) {
    _touch.push_back(
        std::make_shared<TouchEntry>(TouchEntry{_next++, std::move(listener), nullptr, priority}));
    return _touch.back()->id;
}

ListenerId EventDispatcher::addKeyListener(KeyListener listener, Node* node) {
    _keys.push_back(std::make_shared<KeyEntry>(KeyEntry{_next++, std::move(listener), node}));
    return _keys.back()->id;
}

void EventDispatcher::removeListenersFor(Node* node) {
    if (!node) {
        return;
    }
    auto bound = [node](const auto& e) { return e.node == node; };
    dropWhere(_touch, bound);
    dropWhere(_keys, bound);
}

// --- touches ---

std::vector<std::shared_ptr<EventDispatcher::TouchEntry>> EventDispatcher::touchOrder() const {
    // Fixed listeners below zero come first, then those bound to nodes, then fixed ones from zero
    // up. Listeners of paused or stopped nodes are left out here.
    std::vector<std::shared_ptr<TouchEntry>> before, bound, after;
    for (auto& e : _touch) {
        if (!e->node) {
            (e->priority < 0 ? before : after).push_back(e);
        } else if (!e->node->isPaused() && e->node->isRunning()) {
            bound.push_back(e);
        }
    }
    auto byPriority = [](const auto& x, const auto& y) { return x->priority < y->priority; };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    if (!bound.empty()) {
        std::unordered_map<const Node*, size_t> drawn;
        if (Scene* scene = Director::instance().getRunningScene()) {
            numberInDrawingOrder(scene, drawn);
        }
        // A running node that is not in the director's scene has no number; without this step
        // drawn.at would throw in the sort.
        std::erase_if(bound, [&](const auto& e) { return !drawn.contains(e->node); });
        // Drawn last is on top and hears the touch first.
        std::stable_sort(bound.begin(), bound.end(),
                         [&](const auto& x, const auto& y) { return drawn.at(x->node) > drawn.at(y->node); });
    }
    before.insert(before.end(), bound.begin(), bound.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::touchBegan(Vec2 location) {
    // Only one touch is active at a time: a new one first cancels the old, whose claimants hear
    // onCancelled.
    if (_touchActive) {
        touchCancelled();
    }
    _current = Touch{location, location, location};
    _touchActive = true;
    _claimed.clear();
    const Touch touch = _current;
    for (auto& entry : touchOrder()) {
        if (entry->dead || !entry->listener.onBegan) {
            continue;
        }
        // Returning true claims the touch. Only a claimant that swallows ends the round; others
        // let listeners further down claim it too.
        if (entry->listener.onBegan(touch)) {
            _claimed.push_back(entry);
            if (entry->listener.swallow) {
                break;
            }
        }
    }
}

void EventDispatcher::touchMoved(Vec2 location) {
    if (!_touchActive) {
        return;
    }
    _current.previous = _current.location;
    _current.location = location;
    const auto claimed = _claimed;
    const Touch touch = _current;
    for (auto& entry : claimed) {
        // Only removal is checked here: a claimant whose node was paused after the start still
        // hears the touch.
        if (!entry->dead && entry->listener.onMoved) {
            entry->listener.onMoved(touch);
        }
    }
}

void EventDispatcher::touchEnded(Vec2 location) {
    finishTouch(false, location);
}

void EventDispatcher::touchCancelled() {
    finishTouch(true, _current.location);
}

void EventDispatcher::finishTouch(bool cancelled, Vec2 location) {
    if (!_touchActive) {
        return;
    }
    _current.previous = _current.location;
    _current.location = location;
    // The touch is over before the handlers run, so a handler may start the next one.
    const auto claimed = std::move(_claimed);
    _claimed.clear();
    _touchActive = false;
    const Touch touch = _current;
    for (auto& entry : claimed) {
        auto& handler = cancelled ? entry->listener.onCancelled : entry->listener.onEnded;
        if (!entry->dead && handler) {
            handler(touch);
        }
    }
}

// --- keys ---

void EventDispatcher::keyPressed(Key key) {
    dispatchKey(_keys, key, &KeyListener::onPressed);
}

void EventDispatcher::keyReleased(Key key) {
    dispatchKey(_keys, key, &KeyListener::onReleased);
}

void EventDispatcher::reset() {
    // Flags each entry before dropping it, so a dispatch that is running skips the rest. Claimants
    // get no onCancelled, and _next is not set back, so an old id cannot match a later listener.
    for (auto& [name, list] : _custom) {
        dropWhere(list, [](const auto&) { return true; });
    }
    _custom.clear();
    dropWhere(_touch, [](const auto&) { return true; });
    dropWhere(_keys, [](const auto&) { return true; });
    _claimed.clear();
    _touchActive = false;
}

} // namespace kite
