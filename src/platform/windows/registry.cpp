#include "platform/registry.h"

#include "platform/windows/win32.h"

namespace platform {

std::optional<std::uint32_t> queryMachineValue(const char16_t* key, const char16_t* name,
                                               std::uint32_t accessMask, std::span<char16_t> data) noexcept {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wide(key), 0, accessMask, &handle) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    auto size = static_cast<DWORD>(data.size_bytes());
    const LSTATUS status =
        RegQueryValueExW(handle, wide(name), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(handle);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return size;
}

} // namespace platform
