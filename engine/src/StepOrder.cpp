#include "StepOrder.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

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
}

void StepOrder::add(Node* node) {
    const auto index = static_cast<uint32_t>(_nodes.size());
    node->_stepBuild = _build;
    node->_stepIndex = index;
    _nodes.push_back(node);
    if (index % 64 == 0) {
        _withActions.push_back(0);
        _withTimers.push_back(0);
    }
    const uint64_t bit = uint64_t{1} << (index % 64);
    if (!node->_actions.empty()) {
        _withActions.back() |= bit;
    }
    if (!node->_timers.empty()) {
        _withTimers.back() |= bit;
    }
    for (const Node::Ptr& child : node->getChildren()) {
        add(child.get());
    }
}

void StepOrder::rebuild(Node* scene) {
    _nodes.clear();
    _withActions.clear();
    _withTimers.clear();
    ++_build;
    if (_build == 0) {
        ++_build;
    }
    add(scene);
    _sleeping.assign(_nodes.size(), -1);
    for (std::vector<uint32_t>& alarm : _alarms) {
        alarm.clear();
    }
    // Every node has had its turn of the last frame, so a sleeper's place does not matter: those
    // still in the scene sleep on at their new places. (A node taken out is woken as it goes.)
    std::vector<Sleeper> sleepers = std::move(_sleepers);
    _sleepers.clear();
    for (Sleeper& s : sleepers) {
        if (!indexed(s.node)) {
            catchUp(s, _frame + 1);
            continue;
        }
        s.index = s.node->_stepIndex;
        _sleeping[s.index] = static_cast<int32_t>(_sleepers.size());
        _sleepers.push_back(s);
        _withActions[s.index / 64] &= ~(uint64_t{1} << (s.index % 64));
        _alarms[s.until % _alarms.size()].push_back(s.index);
    }
    _scene = scene;
    _stale = false;
}

void StepOrder::sleep(const Sleeper& sleeper) {
    _sleeping[sleeper.index] = static_cast<int32_t>(_sleepers.size());
    _sleepers.push_back(sleeper);
    _withActions[sleeper.index / 64] &= ~(uint64_t{1} << (sleeper.index % 64));
    _alarms[sleeper.until % _alarms.size()].push_back(sleeper.index);
}

void StepOrder::catchUp(const Sleeper& s, uint64_t upTo) {
    const uint64_t passed = std::min(upTo, s.until);
    if (passed > s.from) {
        s.interval->passQuietFrames(s.dt, passed - s.from);
    }
}

void StepOrder::wake(size_t sleeper) {
    const Sleeper s = _sleepers[sleeper];
    _sleepers[sleeper] = _sleepers.back();
    _sleeping[_sleepers[sleeper].index] = static_cast<int32_t>(sleeper);
    _sleepers.pop_back();
    _sleeping[s.index] = -1;
    // Its actions are as they were: the one it slept with.
    _withActions[s.index / 64] |= uint64_t{1} << (s.index % 64);
    // The frames whose turn for this node has come: those before this one, and this one too once
    // its actions have got past the node.
    catchUp(s, s.index < _turn ? _frame + 1 : _frame);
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
    if (node->_actions.size() == 1 && !node->_actions.front()->isStopped()) {
        // A frame of a sequence's delay, say, moves nothing but that part's clock.
        IntervalAction* part = node->_actions.front()->runningInterval();
        if (part != nullptr && part->stepQuietly(dt)) {
            const int frames = part->quietFrames(dt, kLongestSleep);
            if (frames >= kShortestSleep) {
                const auto at = static_cast<uint32_t>(index);
                sleep({node, part, at, _frame + 1, _frame + 1 + static_cast<uint64_t>(frames), dt});
            }
            return;
        }
    }
    node->stepActions(dt);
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
