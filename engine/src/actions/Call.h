/*
 * An instant action holding a function object, which clones copy, captured state included.
 */
#pragma once
#include "actions/InstantAction.h"

#include <functional>

namespace kite {

/// Calls a function once.
class Call : public InstantAction {
public:
    explicit Call(std::function<void()> fn) : _fn(std::move(fn)) {}
    Ptr clone() const override;

protected:
    void run() override;

private:
    std::function<void()> _fn;
};

} // namespace kite
