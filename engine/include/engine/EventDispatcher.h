#pragma once
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kite {

class Node;

/// A named event as its listeners see it. The payload belongs to the poster and is valid only
/// during the post.
struct CustomEvent {
    const std::string& name;
    void* payload;
};

using ListenerId = uint64_t;

/// Named custom events, touches and keys, all on the main thread.
///
/// Custom events: listeners of a name run in priority order (lower first), ties in the order they
/// were added; a post runs them at once and returns afterwards; posts may nest. Listeners added or
/// removed during a post take effect for later posts; a removed listener never runs again.
///
/// Touches: listeners with a fixed priority below 0 come first (lowest first), then listeners bound
/// to nodes, topmost drawn first, then fixed priorities of 0 and more. Listeners bound to a paused
/// node, or to a node outside the running scene, are skipped when a touch begins; a listener that
/// claimed a touch sees it through to its end. A touch that begins while another is down cancels it.
class EventDispatcher {
public:
    static EventDispatcher& instance();

    /// Registers a handler for an event name.
    ListenerId addListener(const std::string& name, std::function<void(CustomEvent&)> handler,
                           int priority = 1);
    /// Posts an event: every listener of the name runs before this returns.
    void post(const std::string& name, void* payload = nullptr);
    /// Removes any listener (custom, touch or key). Unknown ids are ignored.
    void removeListener(ListenerId id);
    /// Number of custom listeners registered for a name.
    size_t listenerCount(const std::string& name) const;

    /// A touch listener that follows a node's place in the drawing order.
    ListenerId addTouchListener(TouchListener listener, Node* node);
    /// A touch listener with a fixed priority.
    ListenerId addTouchListenerWithPriority(TouchListener listener, int priority);
    /// Removes every touch and key listener bound to a node.
    void removeListenersFor(Node* node);
    /// A key listener bound to a node (skipped while the node is paused) or to nothing (null).
    ListenerId addKeyListener(KeyListener listener, Node* node);

    /// Input from the platform, in world points.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    void keyPressed(Key key);
    void keyReleased(Key key);

    /// Forgets every listener (tests and shutdown).
    void reset();

private:
    struct Custom;
    struct TouchEntry;
    struct KeyEntry;
    std::vector<std::shared_ptr<TouchEntry>> touchOrder() const;
    void finishTouch(bool cancelled, Vec2 location);
    ListenerId _next = 1;
    std::map<std::string, std::vector<std::shared_ptr<Custom>>> _custom;
    std::vector<std::shared_ptr<TouchEntry>> _touch;
    std::vector<std::shared_ptr<KeyEntry>> _keys;
    std::vector<std::shared_ptr<TouchEntry>> _claimed;
    Touch _current;
    bool _touchActive = false;
};

} // namespace kite
