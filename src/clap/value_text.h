#pragma once

#include "engine/records.h"

#include <cstddef>

// Writes the text that a host shows for a parameter's value, cut to the buffer and terminated. False when the
// value has no text or the buffer no room; the buffer is then untouched.
bool formatParamValue(const EngineParamInfo& info, char* buffer, float v, std::size_t capacity);
