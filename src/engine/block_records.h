#pragma once

#include "engine/transport_timing.h"

#include <cstddef>
#include <cstdint>

// The records that cross to the engine with every block.

enum EngineEventType : std::uint32_t {
    ENGINE_EVENT_MIDI = 0,
    ENGINE_EVENT_PARAM_VALUE = 0x100,
    ENGINE_EVENT_PARAM_MOD = 0x200,
    ENGINE_EVENT_NOTE_ON = 0x390,
    ENGINE_EVENT_NOTE_OFF = 0x480,
    ENGINE_EVENT_NOTE_EXPRESSION = 0x500,
};

// A MIDI 2 event has no type: its four words fill the first 16 bytes, and this stands in `midi2Marker`.
inline constexpr std::uint32_t ENGINE_EVENT_MIDI2 = 0x7F800000;

struct EngineEvent {
    std::uint32_t eventType = 0;
    // A key, a note expression's id or a parameter's slot.
    std::int32_t keyOrId = 0;
    float eventValue = 0;
    // The three bytes of a MIDI message, then 1.
    std::uint8_t midiData[4]{};
    // Holds the port of a MIDI 2 event.
    std::uint16_t channel = 0;
    std::uint16_t port = 0;
    std::int32_t noteId = 0;
    std::uint32_t midi2Marker = 0;
    // In samples from the start of the block.
    std::uint32_t eventTime = 0;
};
static_assert(sizeof(EngineEvent) == 32);
static_assert(offsetof(EngineEvent, eventType) == 0x00);
static_assert(offsetof(EngineEvent, keyOrId) == 0x04);
static_assert(offsetof(EngineEvent, eventValue) == 0x08);
static_assert(offsetof(EngineEvent, midiData) == 0x0C);
static_assert(offsetof(EngineEvent, channel) == 0x10);
static_assert(offsetof(EngineEvent, port) == 0x12);
static_assert(offsetof(EngineEvent, noteId) == 0x14);
static_assert(offsetof(EngineEvent, midi2Marker) == 0x18);
static_assert(offsetof(EngineEvent, eventTime) == 0x1C);

struct EngineEventList {
    static constexpr std::uint32_t capacity = 2048;

    std::uint32_t count = 0;
    std::uint32_t version = 1;
    // All zero from `count` on.
    EngineEvent events[capacity]{};
};
static_assert(sizeof(EngineEventList) == 65544);
static_assert(offsetof(EngineEventList, count) == 0);
static_assert(offsetof(EngineEventList, version) == 4);
static_assert(offsetof(EngineEventList, events) == 8);

struct EngineProcessRecord {
    std::int32_t channelCount = 2;
    std::uint32_t padding0 = 0;
    EngineEventList* events = nullptr;
    std::uint64_t reserved[2]{};
    float** outputs = nullptr;
    TransportTiming* timing = nullptr;
    std::uint32_t frames = 0;
    std::uint32_t padding1 = 0;
};
static_assert(sizeof(EngineProcessRecord) == 56);
static_assert(offsetof(EngineProcessRecord, channelCount) == 0x00);
static_assert(offsetof(EngineProcessRecord, events) == 0x08);
static_assert(offsetof(EngineProcessRecord, reserved) == 0x10);
static_assert(offsetof(EngineProcessRecord, outputs) == 0x20);
static_assert(offsetof(EngineProcessRecord, timing) == 0x28);
static_assert(offsetof(EngineProcessRecord, frames) == 0x30);
