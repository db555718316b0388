#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kite {

class IntervalAction;
class Node;

/// The nodes of the running scene in stepping order (pre-order in drawing order), kept from frame
/// to frame and built again only after that tree changed, with a mark on each node that has actions
/// and on each that has timers, so that a frame visits those alone.
///
/// A step keeps the contract of stepping a copy of the whole tree taken when it begins: every node
/// that was in the scene then stays alive until the step ends; a node is stepped, in that order,
/// when its turn comes and it has actions (timers) then and is still running and not paused; nodes
/// that joined meanwhile wait for the next frame.
class StepOrder {
public:
    static StepOrder& instance();
    /// A running node gained, lost or reordered a child, or the running scene changed.
    void treeChanged() { _stale = true; }
    /// A node's actions or timers may have become empty or non-empty.
    void activityChanged(Node* node);
    /// A node left its parent: while a step runs it is held until the step ends.
    void left(const std::shared_ptr<Node>& node);
    /// Steps the actions, then the timers, of the scene's nodes by dt seconds.
    void step(Node* scene, double dt);
    /// Forgets the scene and its nodes.
    void clear();

private:
    void rebuild(Node* scene);
    void add(Node* node);
    void mark(uint32_t index, const Node* node);
    // Runs `stepOne` for the nodes whose bit is set in `bits` when their turn comes.
    template <typename Fn> void visit(const std::vector<uint64_t>& bits, Fn stepOne);

    std::vector<Node*> _nodes;
    std::vector<uint64_t> _withActions;
    // The node's action when it runs exactly one with a clock, which most frames only advance.
    std::vector<IntervalAction*> _lone;
    std::vector<uint64_t> _withTimers;
    // Which build the nodes' indexes belong to; 0 is none.
    uint32_t _build = 0;
    Node* _scene = nullptr;
    bool _stale = true;
    bool _stepping = false;
    std::vector<std::shared_ptr<Node>> _held;
};

} // namespace kite
