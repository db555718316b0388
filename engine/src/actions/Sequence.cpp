/*
 * Plays a list of actions in order, with `_index` naming the one that runs. An action is started
 * only when its predecessor is done, so it sees the node as that one left it. Null entries are
 * dropped at construction, and an empty list is done at once.
 */
#include "actions/Sequence.h"

#include "engine/Actions.h"

#include <algorithm>

namespace kite {

Sequence::Sequence(std::vector<Ptr> actions) : _actions(std::move(actions)) {
    std::erase(_actions, nullptr);
}

void Sequence::start(Node* target) {
    Action::start(target);
    _index = 0;
    if (!_actions.empty()) {
        _actions.front()->start(target);
    }
}

double Sequence::step(double dt) {
    if (isDone()) {
        return dt;
    }
    while (true) {
        Action& current = *_actions[_index];
        // With 0.2 s left in this action, a step of 0.5 hands 0.3 to the next.
        dt = current.step(dt);
        // An action may stop the whole sequence from inside its step; the next one must then not
        // start.
        if (_stopped || !current.isDone()) {
            return 0;
        }
        if (++_index >= _actions.size()) {
            return dt;
        }
        _actions[_index]->start(_target);
    }
}

double Sequence::getDuration() const {
    double sum = 0;
    for (auto& a : _actions) {
        sum += a->getDuration();
    }
    return sum;
}

Action::Ptr Sequence::clone() const {
    std::vector<Ptr> copies;
    for (auto& a : _actions) {
        copies.push_back(a->clone());
    }
    return std::make_shared<Sequence>(std::move(copies));
}

void Sequence::markStopped() {
    Action::markStopped();
    for (auto& a : _actions) {
        a->markStopped();
    }
}

Action::Ptr act::sequence(std::vector<Action::Ptr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}

} // namespace kite
