#include "platform/once.h"

#include "platform/windows/win32.h"

#include <cstdlib>

namespace platform {
namespace {

static_assert(sizeof(OnceState) == sizeof(INIT_ONCE));

INIT_ONCE* native(OnceState& state) noexcept {
    return reinterpret_cast<INIT_ONCE*>(&state);
}

} // namespace

bool beginOnce(OnceState& state) noexcept {
    BOOL pending = FALSE;
    if (InitOnceBeginInitialize(native(state), 0, &pending, nullptr) == FALSE) {
        std::abort();
    }
    return pending != FALSE;
}

void endOnce(OnceState& state, bool succeeded) noexcept {
    if (InitOnceComplete(native(state), succeeded ? 0 : INIT_ONCE_INIT_FAILED, nullptr) == FALSE) {
        std::abort();
    }
}

} // namespace platform
