/*
 * Describes the engine's parameters in one constant table and offers lookups, defaults and range
 * checks on it. A ParameterIndex is a position both in that table and in a Values array, so the
 * enumerators and the table rows must keep the same order. A slot is the number the host uses and
 * has to go through indexOfSlot before it can index either array.
 */
#pragma once

#include "engine/records.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace stand_in {

struct Parameter {
    std::int32_t slot;
    EngineParamInfo info;
};

// Positions in the table below.
enum ParameterIndex : std::size_t { level, transpose, octave, mute, pan, release, parameterCount };

using Values = std::array<float, parameterCount>;

// The slots lie on the first remote-control page.
inline constexpr std::array<Parameter, parameterCount> parameters{{
    {160,
     {.displayKind = ENGINE_DISPLAY_GAIN,
      .flags = 1,
      .maxValue = 1,
      .defaultValue = 0.5F,
      .name = "Main Level"}},
    {161,
     {.valueType = ENGINE_VALUE_STEPPED,
      .flags = 1,
      .minValue = -12,
      .maxValue = 12,
      .name = "A:Pch Transpose"}},
    {170,
     {.valueType = ENGINE_VALUE_LIST,
      .flags = 1,
      .maxValue = 2,
      .defaultValue = 1,
      .name = "A:Pch Octave",
      .itemNames = "Low|Middle|High"}},
    {456, {.valueType = ENGINE_VALUE_TOGGLE, .flags = 1, .maxValue = 1, .name = "Main Mute"}},
    {457,
     {.displayKind = ENGINE_DISPLAY_PAN,
      .flags = 1,
      .maxValue = 1,
      .defaultValue = 0.5F,
      .name = "Main Pan"}},
    {460,
     {.displayKind = ENGINE_DISPLAY_SCALE_THEN_OFFSET,
      .flags = 1,
      .minValue = 0.001F,
      .maxValue = 2,
      .defaultValue = 0.05F,
      .displayScale = 1000,
      .name = "Main Release",
      .displayText = "%.1f ms"}},
}};

// Gives `parameterCount` for a slot that is not in use.
constexpr std::size_t indexOfSlot(std::int32_t slot) {
    std::size_t index = 0;
    // The bound is tested first, so the table is not read past its end. Slot 170 stops at 2; slot
    // 162 matches nothing and ends at 6.
    while (index < parameterCount && parameters[index].slot != slot) {
        ++index;
    }
    return index;
}

constexpr Values defaultValues() {
    Values values{};
    for (std::size_t i = 0; i < parameterCount; ++i) {
        values[i] = parameters[i].info.defaultValue;
    }
    return values;
}

// False for a NaN too.
constexpr bool isInRange(std::size_t index, float value) {
    // Both limits count as in range. The lower limit of the release, 0.001, also keeps
    // Voices::render from dividing by zero.
    return value >= parameters[index].info.minValue && value <= parameters[index].info.maxValue;
}

} // namespace stand_in
