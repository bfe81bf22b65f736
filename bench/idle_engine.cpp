// An engine that does nothing, so that the benchmark sees the module's own cost.

#include "engine/protocol.h"

#ifdef BALLAST_BYTES
// Gives the file the size of a real engine. An array that is all zero would take no room in it.
extern "C" __declspec(dllexport) const char ballast[BALLAST_BYTES] = {1};
#endif

extern "C" __declspec(dllexport) std::int32_t veluntaOpcode(EngineHandle, std::int32_t opcode, void*,
                                                            void* p2, std::int64_t, std::int32_t,
                                                            std::int32_t, std::int32_t, float) {
    if (opcode == ENGINE_CREATE_INSTANCE) {
        *static_cast<EngineHandle*>(p2) = 1;
    }
    return ENGINE_OK;
}
