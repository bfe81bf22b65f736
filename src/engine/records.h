#pragma once

#include "engine/protocol.h"

#include <cstddef>
#include <cstdint>

// The records that cross to the engine outside a block. The engine is built apart from the module, so every
// offset is fixed. Padding is spelled out as reserved members, so that it is zero too. A text that the engine
// writes may fill its array without a NUL: read it with textIn().

struct EngineCreateRecord {
    std::uint64_t engineCode0 = 0;
    std::uint64_t engineCode1 = 0;
    std::int64_t formatWord = 0;
    const char* baseDir = nullptr;
    std::uint64_t moduleCookie = 0;
    const char* modulePath = nullptr;
};
static_assert(sizeof(EngineCreateRecord) == 48);
static_assert(offsetof(EngineCreateRecord, engineCode0) == 0x00);
static_assert(offsetof(EngineCreateRecord, engineCode1) == 0x08);
static_assert(offsetof(EngineCreateRecord, formatWord) == 0x10);
static_assert(offsetof(EngineCreateRecord, baseDir) == 0x18);
static_assert(offsetof(EngineCreateRecord, moduleCookie) == 0x20);
static_assert(offsetof(EngineCreateRecord, modulePath) == 0x28);

struct EngineInfoRecord {
    std::uint32_t version = 1;
    std::uint32_t infoValue = 0;
    std::uint8_t reserved0[24]{};
    char infoText1[96]{};
    char infoText2[128]{};
    std::uint8_t reserved1[768]{};
};
static_assert(sizeof(EngineInfoRecord) == 1024);
static_assert(offsetof(EngineInfoRecord, version) == 0x00);
static_assert(offsetof(EngineInfoRecord, infoValue) == 0x04);
static_assert(offsetof(EngineInfoRecord, infoText1) == 0x20);
static_assert(offsetof(EngineInfoRecord, infoText2) == 0x80);
static_assert(offsetof(EngineInfoRecord, reserved1) == 0x100);

struct EngineProductRecord {
    std::uint32_t version = 1;
    std::uint32_t productId = 0;
    std::uint32_t slots = 0;
    char productText1[64]{};
    char productText2[64]{};
    char url[512]{};
};
static_assert(sizeof(EngineProductRecord) == 652);
static_assert(offsetof(EngineProductRecord, version) == 0x00);
static_assert(offsetof(EngineProductRecord, productId) == 0x04);
static_assert(offsetof(EngineProductRecord, slots) == 0x08);
static_assert(offsetof(EngineProductRecord, productText1) == 0x0C);
static_assert(offsetof(EngineProductRecord, productText2) == 0x4C);
static_assert(offsetof(EngineProductRecord, url) == 0x8C);

#pragma pack(push, 4)
struct HostCallbackRecord {
    std::uint32_t version = 1;
    HostOpcodeFn callback = nullptr;
    void* context = nullptr;
    std::uint32_t flags = 0;
};
#pragma pack(pop)
static_assert(sizeof(HostCallbackRecord) == 24);
static_assert(offsetof(HostCallbackRecord, version) == 0x00);
static_assert(offsetof(HostCallbackRecord, callback) == 0x04);
static_assert(offsetof(HostCallbackRecord, context) == 0x0C);
static_assert(offsetof(HostCallbackRecord, flags) == 0x14);

struct EngineActivateRecord {
    std::uint32_t version = 1;
    std::uint32_t reserved0 = 0;
    // Only the engine knows what the three constants mean.
    std::uint64_t constant0 = 0;
    std::uint64_t constant1 = 2;
    std::uint32_t constant2 = 1;
    std::uint32_t reserved1 = 0;
    std::uint64_t sampleRate = 0;
    std::uint64_t maxFrames = 0;
};
static_assert(sizeof(EngineActivateRecord) == 48);
static_assert(offsetof(EngineActivateRecord, version) == 0x00);
static_assert(offsetof(EngineActivateRecord, constant0) == 0x08);
static_assert(offsetof(EngineActivateRecord, constant1) == 0x10);
static_assert(offsetof(EngineActivateRecord, constant2) == 0x18);
static_assert(offsetof(EngineActivateRecord, sampleRate) == 0x20);
static_assert(offsetof(EngineActivateRecord, maxFrames) == 0x28);

// Any other value type is continuous too.
enum EngineValueType : std::int32_t {
    ENGINE_VALUE_CONTINUOUS = 0,
    ENGINE_VALUE_STEPPED = 1,
    ENGINE_VALUE_TOGGLE = 2,
    ENGINE_VALUE_LIST = 3,
    ENGINE_VALUE_CONTINUOUS_4 = 4,
    ENGINE_VALUE_CONTINUOUS_5 = 5,
};

enum EngineDisplayKind : std::int32_t {
    ENGINE_DISPLAY_BY_VALUE_TYPE = 0,
    ENGINE_DISPLAY_OFFSET_THEN_SCALE = 1,
    ENGINE_DISPLAY_SWITCH_AT_HALF = 2,
    ENGINE_DISPLAY_SWITCH_AT_ZERO = 3,
    ENGINE_DISPLAY_PAN = 4,
    ENGINE_DISPLAY_GAIN = 5,
    ENGINE_DISPLAY_SQUARED_GAIN = 6,
    ENGINE_DISPLAY_7_BIT = 7,
    ENGINE_DISPLAY_14_BIT = 8,
    ENGINE_DISPLAY_NAMES = 9,
    ENGINE_DISPLAY_SWITCH_AT_OFF_VALUE = 10,
    ENGINE_DISPLAY_SCALE_THEN_OFFSET = 11,
    ENGINE_DISPLAY_FIXED_TEXT = 12,
};

// Either of the two low bits shows a slot to the host.
inline constexpr std::uint8_t ENGINE_PARAM_EXPOSED = 0x03;
// Counts only together with ENGINE_PARAM_MODULATABLE.
inline constexpr std::uint8_t ENGINE_PARAM_PER_NOTE = 0x10;
inline constexpr std::uint8_t ENGINE_PARAM_MODULATABLE = 0x80;

// The engine's description of a parameter slot. The engine's own record may be longer.
#pragma pack(push, 4)
struct EngineParamInfo {
    std::uint32_t reserved0 = 0;
    std::int32_t valueType = ENGINE_VALUE_CONTINUOUS;
    std::int32_t displayKind = ENGINE_DISPLAY_BY_VALUE_TYPE;
    std::uint8_t flags = 0;
    std::uint8_t reserved1[3]{};
    float minValue = 0;
    float maxValue = 0;
    float defaultValue = 0;
    float displayScale = 0;
    const char* name = nullptr;
    // Separated by "|".
    const char* itemNames = nullptr;
    std::uint32_t reserved2 = 0;
    // By display kind: a format, names separated by "|", or a fixed text.
    const char* displayText = nullptr;
    float offValue = 0;
};
#pragma pack(pop)
static_assert(sizeof(EngineParamInfo) == 64);
static_assert(offsetof(EngineParamInfo, valueType) == 0x04);
static_assert(offsetof(EngineParamInfo, displayKind) == 0x08);
static_assert(offsetof(EngineParamInfo, flags) == 0x0C);
static_assert(offsetof(EngineParamInfo, minValue) == 0x10);
static_assert(offsetof(EngineParamInfo, maxValue) == 0x14);
static_assert(offsetof(EngineParamInfo, defaultValue) == 0x18);
static_assert(offsetof(EngineParamInfo, displayScale) == 0x1C);
static_assert(offsetof(EngineParamInfo, name) == 0x20);
static_assert(offsetof(EngineParamInfo, itemNames) == 0x28);
static_assert(offsetof(EngineParamInfo, displayText) == 0x34);
static_assert(offsetof(EngineParamInfo, offValue) == 0x3C);

// The host knows a toggle as 0 or 1, whichever value means off to the engine. `info` may be null.
constexpr float valueForHost(const EngineParamInfo* info, float value) noexcept {
    if (info == nullptr || info->valueType != ENGINE_VALUE_TOGGLE) {
        return value;
    }
    return value == info->offValue ? 0.0F : 1.0F;
}

struct PresetEntry {
    std::uint32_t version = 1;
    std::uint32_t productId = 0;
    std::uint8_t reserved[24]{};
    // Inside the bundle.
    char presetPath[512]{};
};
static_assert(sizeof(PresetEntry) == 544);
static_assert(offsetof(PresetEntry, version) == 0x00);
static_assert(offsetof(PresetEntry, productId) == 0x04);
static_assert(offsetof(PresetEntry, presetPath) == 0x20);

struct PresetLoadRecord {
    std::uint32_t version = 1;
    std::uint8_t reserved0[28]{};
    char bundleId[128]{};
    std::uint8_t reserved1[128]{};
    PresetEntry* preset = nullptr;
};
static_assert(sizeof(PresetLoadRecord) == 296);
static_assert(offsetof(PresetLoadRecord, version) == 0x00);
static_assert(offsetof(PresetLoadRecord, bundleId) == 0x20);
static_assert(offsetof(PresetLoadRecord, reserved1) == 0xA0);
static_assert(offsetof(PresetLoadRecord, preset) == 0x120);

// The engine's state: opaque bytes, which the module stores without a header of its own.
using EngineStateChunk = const std::uint8_t*;
