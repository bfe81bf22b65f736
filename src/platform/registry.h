#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// Reads a value of any type below HKEY_LOCAL_MACHINE into `data`. Gives its size in bytes, or nothing when
// the key does not open, the value is missing or it does not fit.
std::optional<std::uint32_t> queryMachineValue(const char16_t* key, const char16_t* name,
                                               std::uint32_t accessMask, std::span<char16_t> data) noexcept;

} // namespace platform
