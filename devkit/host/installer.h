#pragma once

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// The two registry values that the product's installer writes. For the private Wine prefix only: on a real
// machine these would replace a real installation's.
namespace devkit {

// Asked of the compiler and not of the module's code, so that a module that is wrong about it finds no
// engine.
#ifdef __aarch64__
inline constexpr bool isArm = true;
#else
inline constexpr bool isArm = false;
#endif

inline void setMachineValue(const std::wstring& product, const wchar_t* name,
                            const std::filesystem::path& path) {
    const std::wstring key = L"Software\\Trevik Sound Works, Inc\\" + product;
    const auto size = static_cast<DWORD>((path.native().size() + 1) * sizeof(wchar_t));
    if (GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") == nullptr ||
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, path.c_str(), size) != ERROR_SUCCESS) {
        throw std::runtime_error("the registry was not written; this runs under scripts/with-wine only");
    }
}

inline void registerEngine(const std::filesystem::path& library, bool forArm = isArm) {
    setMachineValue(L"Velunta", forArm ? L"path_arm64x" : L"path_x64", library);
}

inline void registerContent(const std::filesystem::path& folder) {
    setMachineValue(L"quillwave QRVA", L"base_dir", folder);
}

} // namespace devkit
