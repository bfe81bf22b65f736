#pragma once

#include <utility>

// Runs an action, which must not throw, when a scope ends in any way.
template <typename Action>
class ScopeExit {
public:
    explicit ScopeExit(Action atExit) noexcept : action(std::move(atExit)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action(); }

private:
    Action action;
};
