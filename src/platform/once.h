#pragma once

namespace platform {

// The system's one-time initialisation. It holds no resource, so nothing is left when the module unloads.
struct OnceState {
    void* native = nullptr;
};

// Waits for an attempt on another thread. True when the work is still to do: the caller must then call
// endOnce(), and after a failure the next caller gets its turn. If the system fails, the process is aborted.
bool beginOnce(OnceState& state) noexcept;
void endOnce(OnceState& state, bool succeeded) noexcept;

} // namespace platform
