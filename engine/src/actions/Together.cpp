/*
 * Drives several actions with the same time step and counts as done once each of them is. Null
 * entries are dropped at construction. An empty group finishes on its first step and gives all of
 * the time back.
 */
#include "actions/Together.h"

#include "engine/Actions.h"

#include <algorithm>

namespace kite {

Together::Together(std::vector<Ptr> actions) : _actions(std::move(actions)) {
    std::erase(_actions, nullptr);
}

void Together::start(Node* target) {
    Action::start(target);
    _done = false;
    for (auto& a : _actions) {
        a->start(target);
    }
}

double Together::step(double dt) {
    if (_done) {
        return dt;
    }
    double rest = dt;
    bool allDone = true;
    for (auto& a : _actions) {
        // An action that finished in an earlier step must not run again, nor count towards the
        // time left over.
        if (a->isDone()) {
            continue;
        }
        const double left = a->step(dt);
        if (_stopped) {
            return 0;
        }
        if (a->isDone()) {
            // The smallest remainder belongs to the action that ended last: if a step of 0.5
            // leaves 0.3 and 0.1, the group leaves 0.1.
            rest = std::min(rest, left);
        } else {
            allDone = false;
        }
    }
    _done = allDone;
    return allDone ? rest : 0;
}

double Together::getDuration() const {
    double longest = 0;
    for (auto& a : _actions) {
        longest = std::max(longest, a->getDuration());
    }
    return longest;
}

Action::Ptr Together::clone() const {
    std::vector<Ptr> copies;
    for (auto& a : _actions) {
        copies.push_back(a->clone());
    }
    return std::make_shared<Together>(std::move(copies));
}

void Together::markStopped() {
    Action::markStopped();
    for (auto& a : _actions) {
        a->markStopped();
    }
}

Action::Ptr act::together(std::vector<Action::Ptr> actions) {
    return std::make_shared<Together>(std::move(actions));
}

} // namespace kite
