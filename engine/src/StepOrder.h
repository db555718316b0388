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
///
/// A node whose one action only moves its clock, or that of its running part (a sequence's delay),
/// for the next frames (a crowd's slow animations, a hint shown for some seconds) sleeps through
/// them: it is not visited, and its clock is caught up, exactly as those frames would have moved it,
/// when it wakes: at the end of the stretch, when the frame time changes, and before anything looks
/// at or changes the node's actions, pauses it or takes it out of the scene.
///
/// A new order keeps the sleepers asleep: it is built between frames, when every node has had its
/// turn.
class StepOrder {
public:
    static StepOrder& instance();
    StepOrder();
    /// A running node gained, lost or reordered a child, or the running scene changed.
    void treeChanged() { _stale = true; }
    /// A node's actions or timers may have become empty or non-empty.
    void activityChanged(Node* node);
    /// Called before anything looks at or changes a node's actions or pause, or takes it out of the
    /// scene: a sleeping node is woken.
    void touch(const Node* node);
    /// A node left its parent: while a step runs it is held until the step ends.
    void left(const std::shared_ptr<Node>& node);
    /// Steps the actions, then the timers, of the scene's nodes by dt seconds.
    void step(Node* scene, double dt);
    /// Forgets the scene and its nodes.
    void clear();

private:
    struct Sleeper {
        Node* node;
        // The clock it sleeps on: the running part of the node's one action.
        IntervalAction* interval;
        uint32_t index;
        // Asleep through the frames [from, until), each of `dt` seconds.
        uint64_t from;
        uint64_t until;
        double dt;
    };
    void rebuild(Node* scene);
    void add(Node* node);
    void mark(uint32_t index, const Node* node);
    // Whether that node is the one at its index of this build.
    bool indexed(const Node* node) const;
    // Runs `stepOne` for the nodes whose bit is set in `bits` when their turn comes.
    template <typename Fn> void visit(const std::vector<uint64_t>& bits, Fn stepOne);
    void stepActions(size_t index, Node* node, double dt);
    // Puts a node to sleep (after its turn of this frame).
    void sleep(const Sleeper& sleeper);
    // Takes a sleeper off the list, marks its node again and catches it up to now.
    void wake(size_t sleeper);
    void wakeAll();
    // Moves a sleeper's clock on by the frames up to (not including) `upTo` it slept through.
    static void catchUp(const Sleeper& s, uint64_t upTo);

    std::vector<Node*> _nodes;
    std::vector<uint64_t> _withActions;
    std::vector<uint64_t> _withTimers;
    std::vector<Sleeper> _sleepers;
    // Each node's place among the sleepers, or -1.
    std::vector<int32_t> _sleeping;
    // The nodes that wake at frame f, at f modulo their number (some may have woken already).
    std::vector<std::vector<uint32_t>> _alarms;
    // The frame time the sleepers sleep with.
    double _sleepDt = 0;
    // Which build the nodes' indexes belong to; 0 is none.
    uint32_t _build = 0;
    Node* _scene = nullptr;
    bool _stale = true;
    bool _stepping = false;
    // The frame being stepped (or last stepped), and how far its actions have got: every node below
    // `_turn` has had its turn (all of them once the actions are done).
    uint64_t _frame = 0;
    uint64_t _turn = UINT64_MAX;
    std::vector<std::shared_ptr<Node>> _held;
};

} // namespace kite
