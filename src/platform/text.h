#pragma once

#include <span>
#include <string_view>

namespace platform {

// The system's lenient conversions. Both give the number of units written, or 0 on failure.
int convertToUtf8(std::u16string_view text, std::span<char> out) noexcept;
int convertToUtf16(std::string_view text, std::span<char16_t> out) noexcept;

} // namespace platform
