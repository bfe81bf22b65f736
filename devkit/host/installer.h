#pragma once

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// The two registry values that the product's installer writes. For the private Wine prefix only: on a real
// machine these would replace a real installation's.
namespace devkit {

inline void setMachineValue(const std::wstring& product, const wchar_t* name,
                            const std::filesystem::path& path) {
    const std::wstring key = L"Software\\Trevik Sound Works, Inc\\" + product;
    const auto size = static_cast<DWORD>((path.native().size() + 1) * sizeof(wchar_t));
    if (GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") == nullptr ||
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, path.c_str(), size) != ERROR_SUCCESS) {
        throw std::runtime_error("the registry was not written; this runs under scripts/with-wine only");
    }
}

inline void registerEngine(const std::filesystem::path& library) {
    setMachineValue(L"Velunta", L"path_x64", library);
}

inline void registerContent(const std::filesystem::path& folder) {
    setMachineValue(L"quillwave QRVA", L"base_dir", folder);
}

} // namespace devkit
