#include "StepOrder.h"

#include "engine/Action.h"
#include "engine/Node.h"

namespace kite {

namespace {
// Frames a sleeper is left alone at most before it is looked at again.
constexpr int kLongestSleep = 240;
// Shorter stretches are stepped: falling asleep and waking cost about as much.
constexpr int kShortestSleep = 3;
} // namespace

StepOrder& StepOrder::instance() {
    static StepOrder order;
    return order;
}

StepOrder::StepOrder() : _alarms(kLongestSleep + 1) {}

bool StepOrder::indexed(const Node* node) const {
    return node->_stepBuild == _build && node->_stepIndex < _nodes.size() && _nodes[node->_stepIndex] == node;
}

void StepOrder::activityChanged(Node* node) {
    if (indexed(node)) {
        mark(node->_stepIndex, node);
    }
}

void StepOrder::touch(const Node* node) {
    if (!_sleepers.empty() && indexed(node) && _sleeping[node->_stepIndex] >= 0) {
        wake(static_cast<size_t>(_sleeping[node->_stepIndex]));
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
    const bool stepsActions = !node->_actions.empty() && _sleeping[index] < 0;
    actions = stepsActions ? actions | bit : actions & ~bit;
    timers = node->_timers.empty() ? timers & ~bit : timers | bit;
    _lone[index] = node->_actions.size() == 1 ? node->_actions.front()->asInterval() : nullptr;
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
    wakeAll();
    _nodes.clear();
    ++_build;
    if (_build == 0) {
        ++_build;
    }
    add(scene);
    _withActions.assign((_nodes.size() + 63) / 64, 0);
    _withTimers.assign(_withActions.size(), 0);
    _lone.assign(_nodes.size(), nullptr);
    _sleeping.assign(_nodes.size(), -1);
    for (uint32_t i = 0; i < _nodes.size(); ++i) {
        mark(i, _nodes[i]);
    }
    _scene = scene;
    _stale = false;
}

void StepOrder::fallAsleep(uint32_t index, IntervalAction* action, double dt) {
    const int frames = action->quietFrames(dt, kLongestSleep);
    if (frames < kShortestSleep) {
        return;
    }
    const uint64_t until = _frame + 1 + static_cast<uint64_t>(frames);
    _sleeping[index] = static_cast<int32_t>(_sleepers.size());
    _sleepers.push_back({index, _frame + 1, until, dt});
    _alarms[until % _alarms.size()].push_back(index);
    _withActions[index / 64] &= ~(uint64_t{1} << (index % 64));
}

void StepOrder::wake(size_t sleeper) {
    const Sleeper s = _sleepers[sleeper];
    // The frames of the stretch whose turn for this node has come: those before this one, and this
    // one too once its actions have got past the node.
    const uint64_t upTo = s.index < _turn ? _frame + 1 : _frame;
    const uint64_t passed = upTo > s.until ? s.until : upTo;
    if (passed > s.from) {
        _lone[s.index]->passQuietFrames(s.dt, passed - s.from);
    }
    _sleepers[sleeper] = _sleepers.back();
    _sleeping[_sleepers[sleeper].index] = static_cast<int32_t>(sleeper);
    _sleepers.pop_back();
    _sleeping[s.index] = -1;
    // Its actions are as they were: the one it slept with.
    _withActions[s.index / 64] |= uint64_t{1} << (s.index % 64);
}

void StepOrder::wakeAll() {
    while (!_sleepers.empty()) {
        wake(_sleepers.size() - 1);
    }
    for (std::vector<uint32_t>& alarm : _alarms) {
        alarm.clear();
    }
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

void StepOrder::stepActions(size_t index, Node* node, double dt) {
    _turn = index;
    IntervalAction* lone = _lone[index];
    if (lone == nullptr || lone->isStopped() || !lone->stepQuietly(dt)) {
        node->stepActions(dt);
        return;
    }
    fallAsleep(static_cast<uint32_t>(index), lone, dt);
}

void StepOrder::step(Node* scene, double dt) {
    if (_stale || scene != _scene) {
        rebuild(scene);
    }
    ++_frame;
    _turn = 0;
    // Sleepers whose stretch is over, or all of them if this frame is of another length, step this
    // frame.
    if (dt != _sleepDt) {
        wakeAll();
        _sleepDt = dt;
    }
    std::vector<uint32_t>& alarm = _alarms[_frame % _alarms.size()];
    for (uint32_t index : alarm) {
        const int32_t sleeper = index < _sleeping.size() ? _sleeping[index] : -1;
        if (sleeper >= 0 && _sleepers[static_cast<size_t>(sleeper)].until == _frame) {
            wake(static_cast<size_t>(sleeper));
        }
    }
    alarm.clear();
    _stepping = true;
    visit(_withActions, [this, dt](size_t index, Node* node) { stepActions(index, node, dt); });
    _turn = UINT64_MAX;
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
    _sleepers.clear();
    _sleeping.clear();
    for (std::vector<uint32_t>& alarm : _alarms) {
        alarm.clear();
    }
    _scene = nullptr;
    _stale = true;
    _held.clear();
}

} // namespace kite
