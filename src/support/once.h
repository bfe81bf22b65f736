#pragma once

#include "platform/once.h"
#include "support/scope_exit.h"

// Runs work once in a process; other callers wait for it. After an exception the next caller tries again.
//
// The standard means will not do with MinGW: std::call_once hangs after an exception, and the guard of a
// function's static leaves two handles and a TLS slot behind each time the module is unloaded.
class Once {
public:
    void run(auto&& work) {
        if (!platform::beginOnce(state)) {
            return;
        }
        bool succeeded = false;
        const ScopeExit finish([&] { platform::endOnce(state, succeeded); });
        work();
        succeeded = true;
    }

private:
    platform::OnceState state;
};
