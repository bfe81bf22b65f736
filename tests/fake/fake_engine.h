#pragma once

#include "engine/orlo_wrapper.h"
#include "fake/fake_system.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fake {

// An engine that does what a test tells it to, and notes what it was sent.
struct Engine {
    // Calls the module back, as an engine does.
    std::int32_t report(std::int32_t id, const EngineArguments& a = {}) const {
        return host.callback(id, a.p1, a.p2, a.i1, a.i2, a.i3, a.f, host.context);
    }
    std::int32_t edit(std::int32_t slot, float value) const {
        return report(HOST_PARAM_CHANGED, {.i2 = slot, .f = value});
    }

    // Gives the calls since the last time, each as its name, its target unless that is the instance, and the
    // arguments that are not 0: "EDITOR_SET_PARENT to=2 p1 i3=8".
    Texts takeCalls() { return std::exchange(calls, {}); }

    // What is answered in place of ENGINE_OK, by opcode or selector. The call has its effect all the same.
    std::map<std::int32_t, std::int32_t> answers;
    // Runs inside each call, after its effect.
    std::function<void(std::int32_t opcodeOrSelector, const EngineArguments&)> during;
    // Off, the engine writes to nothing of its own after start-up, so several threads may call it.
    bool takesNotes = true;

    EngineHandle instanceHandle = 1;
    EngineHandle editorHandle = 2;
    std::string details = "fake";
    std::map<std::int32_t, EngineParamInfo> params;
    std::map<std::int32_t, float> values;
    const char* stateBytes = nullptr;
    std::int32_t stateSize = 0;

    // Copies of what the module sent last.
    Texts calls;
    EngineCreateRecord created;
    std::uint32_t infoVersion = 0;
    std::uint32_t productVersion = 0;
    HostCallbackRecord host;
    EngineActivateRecord activation;
    PresetLoadRecord presetLoad;
    PresetEntry preset;
    std::string productFile;
    std::string loadedState;
    EngineProcessRecord block;
    std::vector<EngineEvent> events;
    TransportTiming timing;
};

Engine& engine();

std::int32_t engineOpcode(EngineHandle target, std::int32_t opcode, void* p1, void* p2, std::int64_t v,
                          std::int32_t i1, std::int32_t i2, std::int32_t i3, float f);

} // namespace fake
