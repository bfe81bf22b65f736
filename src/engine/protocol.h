#pragma once

#include <cstdint>

// The calls between the module and the engine. Texts are NUL-terminated UTF-8. What either side passes by
// pointer stays its own. The module does not serialise its calls: the main thread and the audio thread can
// be inside one engine instance at the same time.

// An engine instance or an editor; 0 is none.
using EngineHandle = std::intptr_t;

// The engine's one export. Arguments that an opcode does not use are 0.
using EngineOpcodeFn = std::int32_t (*)(EngineHandle instance, std::int32_t opcode, void* p1, void* p2,
                                        std::int64_t v, std::int32_t i1, std::int32_t i2, std::int32_t i3,
                                        float f);

// Any other answer is an error code of the engine's own.
inline constexpr std::int32_t ENGINE_OK = 0;

// An opcode is addressed to the engine instance unless its comment says otherwise.
enum EngineOpcode : std::int32_t {
    // To 0. p1: 128 bytes for a text; i1: 1.
    ENGINE_GET_DETAILS = 8,
    // To 0. p1: EngineCreateRecord; p2: receives the instance's handle.
    ENGINE_CREATE_INSTANCE = 9,
    ENGINE_DESTROY_INSTANCE = 10,
    // i1: sample rate in Hz; i2: most frames in a block.
    ENGINE_SET_RATE_AND_BLOCK = 11,
    ENGINE_STOP_PROCESSING = 12,
    ENGINE_START_PROCESSING = 13,
    // p1: receives a float; i1: slot.
    ENGINE_GET_PARAM_VALUE = 16,
    // p1: receives the address of the state's bytes; p2: receives their count as an int32.
    ENGINE_GET_STATE = 18,
    // p1: the state's bytes, valid during the call; i1: their count.
    ENGINE_SET_STATE = 19,
    // p1: the editor's handle.
    ENGINE_EDITOR_OPEN = 21,
    ENGINE_EDITOR_CLOSE = 22,
    // To 0. p1: path of Product.xml; p2: receives the editor's handle; v: the instance's handle.
    ENGINE_EDITOR_CREATE = 23,
    // To the editor.
    ENGINE_EDITOR_DESTROY = 24,
    // To the editor. p1: the parent window; i3: 8.
    ENGINE_EDITOR_SET_PARENT = 25,
    // To the editor. p1: receives the height, p2: the width, each as an int32.
    ENGINE_EDITOR_GET_SIZE = 27,
    // p1: the selector's record; i1: an EngineSelector.
    ENGINE_EXTENDED = 30,
    // p1: EngineActivateRecord.
    ENGINE_ACTIVATE = 33,
    // p1: the registered HostOpcodeFn; p2: its context.
    ENGINE_REMOVE_HOST_CALLBACK = 34,
    // p1: receives the address of an EngineParamInfo; i1: slot.
    ENGINE_GET_PARAM_INFO = 37,
    // p1: EngineProcessRecord.
    ENGINE_PROCESS = 42,
};

enum EngineSelector : std::int32_t {
    ENGINE_GET_CURRENT_PRODUCT = 0x10000,      // EngineProductRecord
    ENGINE_GET_INFO = 0x10003,                 // EngineInfoRecord
    ENGINE_ADD_HOST_CALLBACK_RECORD = 0x10007, // HostCallbackRecord
    ENGINE_LOAD_PRESET = 0x1000E,              // PresetLoadRecord
};

// A parameter's slot travels as an unsigned 16-bit number.
constexpr std::int32_t engineSlot(std::uint32_t index) noexcept {
    return static_cast<std::uint16_t>(index);
}

// The engine may call this on any thread, also from inside an opcode, from its registration until
// ENGINE_REMOVE_HOST_CALLBACK.
using HostOpcodeFn = std::int32_t (*)(std::int32_t id, void* p1, void* p2, std::int32_t i1, std::int32_t i2,
                                      std::int32_t i3, float f, void* context);

inline constexpr std::int32_t HOST_RESULT_OK = 0;
inline constexpr std::int32_t HOST_RESULT_UNKNOWN = 2;

enum HostOpcode : std::int32_t {
    // p1: title, p2: content, either may be null; i1: 0 information, 1 warning, 2 error.
    HOST_LOG_MESSAGE = 0x1000,
    // The module serves none of these three.
    HOST_ID_1001 = 0x1001,
    HOST_ID_1002 = 0x1002,
    HOST_ID_1003 = 0x1003,
    // i1: CLAP's location kind; p1: location; p2: load key.
    HOST_PRESET_LOADED = 0x1004,
    HOST_STATE_CHANGED = 0x2002,
    // i1: 0, or the call is ignored; p1: EngineParamInfo or null; i2: slot; i3: 1 when silent; f: value.
    HOST_PARAM_CHANGED = 0x2003,
    // Accepted without any action.
    HOST_ID_2004 = 0x2004,
    HOST_ID_2005 = 0x2005,
    // i1: width; i2: height.
    HOST_GUI_RESIZE = 0x2006,
    // i2: slot.
    HOST_PARAM_GESTURE_BEGIN = 0x2007,
    HOST_PARAM_GESTURE_END = 0x2008,
    // i2: number of sounding voices.
    HOST_VOICE_COUNT_CHANGED = 0x2009,
};
