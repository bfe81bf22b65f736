/*
 * Plays the engine behind one entry point, with one shared Engine as its state. engineOpcode works
 * out the request, lets serve write the answers through the caller's pointers, records the call,
 * runs the test's hook, and last looks up the result code. So the hook sees the effects of its own
 * call, and can still change the code that the call returns.
 */
#include "fake/fake_engine.h"

namespace fake {
namespace {

// By number, so that a wrong constant in the module shows as an unknown call.
const std::map<std::int32_t, std::string> names{
    {8, "GET_DETAILS"},
    {9, "CREATE_INSTANCE"},
    {10, "DESTROY_INSTANCE"},
    {11, "SET_RATE_AND_BLOCK"},
    {12, "STOP_PROCESSING"},
    {13, "START_PROCESSING"},
    {16, "GET_PARAM_VALUE"},
    {18, "GET_STATE"},
    {19, "SET_STATE"},
    {21, "EDITOR_OPEN"},
    {22, "EDITOR_CLOSE"},
    {23, "EDITOR_CREATE"},
    {24, "EDITOR_DESTROY"},
    {25, "EDITOR_SET_PARENT"},
    {27, "EDITOR_GET_SIZE"},
    {33, "ACTIVATE"},
    {34, "REMOVE_HOST_CALLBACK"},
    {37, "GET_PARAM_INFO"},
    {42, "PROCESS"},
    {0x10000, "GET_CURRENT_PRODUCT"},
    {0x10003, "GET_INFO"},
    {0x10007, "ADD_HOST_CALLBACK_RECORD"},
    {0x1000E, "LOAD_PRESET"},
};

template <typename Type>
Type& at(void* pointer) {
    return *static_cast<Type*>(pointer);
}

// Throws std::out_of_range for a number that `names` lacks. A float other than 0 shows only as
// "f", without its value.
std::string describe(std::int32_t request, EngineHandle target, const EngineArguments& a) {
    std::string text = names.at(request);
    text += target != engine().instanceHandle ? " to=" + std::to_string(target) : "";
    text += a.p1 != nullptr ? " p1" : "";
    text += a.p2 != nullptr ? " p2" : "";
    const std::pair<const char*, std::int64_t> numbers[] = {
        {" v=", a.v}, {" i1=", a.i1}, {" i2=", a.i2}, {" i3=", a.i3}};
    for (const auto& [name, number] : numbers) {
        text += number != 0 ? name + std::to_string(number) : "";
    }
    return a.f != 0 ? text + " f" : text;
}

// Runs for each call, whether or not notes are taken. A request without a case writes nothing.
void serve(Engine& e, std::int32_t request, const EngineArguments& a) {
    switch (request) {
    case ENGINE_GET_DETAILS:
        e.details.copy(static_cast<char*>(a.p1), 128);
        break;
    case ENGINE_CREATE_INSTANCE:
        e.created = at<EngineCreateRecord>(a.p1);
        at<EngineHandle>(a.p2) = e.instanceHandle;
        break;
    case ENGINE_GET_INFO:
        // The version is the caller's input, so it is read before the whole record is replaced.
        e.infoVersion = at<EngineInfoRecord>(a.p1).version;
        at<EngineInfoRecord>(a.p1) = {.infoValue = 3'000'000'000, .infoText1 = "one", .infoText2 = "two"};
        break;
    case ENGINE_ADD_HOST_CALLBACK_RECORD:
        e.host = at<HostCallbackRecord>(a.p1);
        break;
    case ENGINE_GET_CURRENT_PRODUCT:
        e.productVersion = at<EngineProductRecord>(a.p1).version;
        at<EngineProductRecord>(a.p1) = {
            .productId = 77, .slots = 8, .productText1 = "first", .productText2 = "second", .url = "where"};
        break;
    case ENGINE_GET_PARAM_VALUE:
        // A number without an entry leaves the caller's value as it was.
        if (const auto found = e.values.find(a.i1); found != e.values.end()) {
            at<float>(a.p1) = found->second;
        }
        break;
    case ENGINE_GET_PARAM_INFO:
        if (const auto found = e.params.find(a.i1); found != e.params.end()) {
            // Gives a pointer into the map, which stays good until the entry is erased or the
            // engine is reset.
            at<const EngineParamInfo*>(a.p1) = &found->second;
        }
        break;
    case ENGINE_GET_STATE:
        at<const char*>(a.p1) = e.stateBytes;
        at<std::int32_t>(a.p2) = e.stateSize;
        break;
    case ENGINE_EDITOR_CREATE:
        at<EngineHandle>(a.p2) = e.editorHandle;
        break;
    case ENGINE_EDITOR_GET_SIZE:
        at<std::int32_t>(a.p1) = 300;
        at<std::int32_t>(a.p2) = 500;
        break;
    default:
        break;
    }
}

// Copies what the arguments point to, so that a test can look at it after the call, when the
// caller's records may be gone.
void takeNote(Engine& e, std::int32_t request, const EngineArguments& a) {
    switch (request) {
    case ENGINE_ACTIVATE:
        e.activation = at<EngineActivateRecord>(a.p1);
        break;
    case ENGINE_LOAD_PRESET:
        e.presetLoad = at<PresetLoadRecord>(a.p1);
        // The copied record still points to the caller's entry, so the entry is copied as well.
        e.preset = *e.presetLoad.preset;
        break;
    case ENGINE_EDITOR_CREATE:
        e.productFile = static_cast<const char*>(a.p1);
        break;
    case ENGINE_SET_STATE:
        // i1 is the byte count, so NULs inside the state are kept.
        e.loadedState.assign(static_cast<const char*>(a.p1), static_cast<std::size_t>(a.i1));
        break;
    case ENGINE_PROCESS:
        e.block = at<EngineProcessRecord>(a.p1);
        // Without an event list, the events and the timing of an earlier block stay.
        if (e.block.events != nullptr) {
            e.events.assign(e.block.events->events, e.block.events->events + e.block.events->count);
            e.timing = *e.block.timing;
        }
        break;
    default:
        break;
    }
}

} // namespace

Engine& engine() {
    static Engine instance;
    return instance;
}

std::int32_t engineOpcode(EngineHandle target, std::int32_t opcode, void* p1, void* p2, std::int64_t v,
                          std::int32_t i1, std::int32_t i2, std::int32_t i3, float f) {
    Engine& e = engine();
    // Opcode 30 carries its selector in i1: 30 with an i1 of 0x10003 is noted as GET_INFO, and i1
    // is cleared so that the selector does not show as an argument.
    const bool isExtended = opcode == 30;
    const std::int32_t request = isExtended ? i1 : opcode;
    const EngineArguments arguments{p1, p2, v, isExtended ? 0 : i1, i2, i3, f};
    serve(e, request, arguments);
    if (e.takesNotes) {
        const Outside outside;
        e.calls.push_back(describe(request, target, arguments));
        takeNote(e, request, arguments);
    }
    if (e.during) {
        e.during(request, arguments);
    }
    const auto answer = e.answers.find(request);
    return answer != e.answers.end() ? answer->second : ENGINE_OK;
}

} // namespace fake
