#include "platform/text.h"

#include "platform/windows/win32.h"

namespace platform {

int convertToUtf8(std::u16string_view text, std::span<char> out) noexcept {
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the length is passed too.
    return WideCharToMultiByte(CP_UTF8, 0, wide(text.data()), static_cast<int>(text.size()), out.data(),
                               static_cast<int>(out.size()), nullptr, nullptr);
}

int convertToUtf16(std::string_view text, std::span<char16_t> out) noexcept {
    return MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide(out.data()),
                               static_cast<int>(out.size()));
}

} // namespace platform
