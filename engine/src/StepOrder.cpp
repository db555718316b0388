#include "StepOrder.h"

#include "engine/Action.h"
#include "engine/Node.h"

namespace kite {

StepOrder& StepOrder::instance() {
    static StepOrder order;
    return order;
}

void StepOrder::activityChanged(Node* node) {
    if (node->_stepBuild == _build && node->_stepIndex < _nodes.size() && _nodes[node->_stepIndex] == node) {
        mark(node->_stepIndex, node);
    }
}

void StepOrder::left(const std::shared_ptr<Node>& node) {
    if (_stepping) {
        _held.push_back(node);
    }
}

void StepOrder::mark(uint32_t index, const Node* node) {
    const uint64_t bit = uint64_t{1} << (index % 64);
    uint64_t& actions = _withActions[index / 64];
    uint64_t& timers = _withTimers[index / 64];
    actions = node->_actions.empty() ? actions & ~bit : actions | bit;
    timers = node->_timers.empty() ? timers & ~bit : timers | bit;
    _lone[index] =
        node->_actions.size() == 1 ? dynamic_cast<IntervalAction*>(node->_actions.front().get()) : nullptr;
}

void StepOrder::add(Node* node) {
    node->_stepBuild = _build;
    node->_stepIndex = static_cast<uint32_t>(_nodes.size());
    _nodes.push_back(node);
    for (const Node::Ptr& child : node->getChildren()) {
        add(child.get());
    }
}

void StepOrder::rebuild(Node* scene) {
    _nodes.clear();
    ++_build;
    if (_build == 0) {
        ++_build;
    }
    add(scene);
    _withActions.assign((_nodes.size() + 63) / 64, 0);
    _withTimers.assign(_withActions.size(), 0);
    _lone.assign(_nodes.size(), nullptr);
    for (uint32_t i = 0; i < _nodes.size(); ++i) {
        mark(i, _nodes[i]);
    }
    _scene = scene;
    _stale = false;
}

template <typename Fn> void StepOrder::visit(const std::vector<uint64_t>& bits, Fn stepOne) {
    for (size_t word = 0; word < bits.size(); ++word) {
        // Read again after every node: a step may mark or unmark the nodes after it.
        uint64_t pending = bits[word];
        while (pending != 0) {
            const int bit = __builtin_ctzll(pending);
            const size_t index = word * 64 + static_cast<size_t>(bit);
            Node* node = _nodes[index];
            if (node->isRunning() && !node->isPaused()) {
                stepOne(index, node);
            }
            pending = bit == 63 ? 0 : bits[word] & (~uint64_t{0} << (bit + 1));
        }
    }
}

void StepOrder::step(Node* scene, double dt) {
    if (_stale || scene != _scene) {
        rebuild(scene);
    }
    _stepping = true;
    visit(_withActions, [this, dt](size_t index, Node* node) {
        IntervalAction* lone = _lone[index];
        if (lone == nullptr || lone->isStopped() || !lone->stepQuietly(dt)) {
            node->stepActions(dt);
        }
    });
    visit(_withTimers, [dt](size_t, Node* node) { node->stepTimers(dt); });
    _stepping = false;
    // Nodes that left meanwhile may be destroyed now.
    std::vector<std::shared_ptr<Node>> held = std::move(_held);
    _held.clear();
}

void StepOrder::clear() {
    _nodes.clear();
    _withActions.clear();
    _withTimers.clear();
    _lone.clear();
    _scene = nullptr;
    _stale = true;
    _held.clear();
}

} // namespace kite
