#include "platform/library.h"

#include "platform/windows/win32.h"

namespace platform {
namespace {

HMODULE native(Module* module) noexcept {
    return reinterpret_cast<HMODULE>(module);
}

} // namespace

Library loadLibrary(const char16_t* path, std::uint32_t& error) noexcept {
    HMODULE module = LoadLibraryExW(wide(path), nullptr, 0);
    if (module == nullptr) {
        error = GetLastError();
    }
    return Library(reinterpret_cast<Module*>(module));
}

void LibraryUnloader::operator()(Module* module) const noexcept {
    FreeLibrary(native(module));
}

AnyFunction findExport(Module* module, const char* name) noexcept {
    return reinterpret_cast<AnyFunction>(GetProcAddress(native(module), name));
}

Module* moduleContaining(AnyFunction function) noexcept {
    constexpr DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE module = nullptr;
    if (GetModuleHandleExW(flags, reinterpret_cast<const wchar_t*>(function), &module) == FALSE) {
        return nullptr;
    }
    return reinterpret_cast<Module*>(module);
}

std::uint32_t moduleFileName(Module* module, std::span<char16_t> path) noexcept {
    return GetModuleFileNameW(native(module), wide(path.data()), static_cast<DWORD>(path.size()));
}

std::uint32_t moduleFileNameAnsi(Module* module, std::span<char> path) noexcept {
    return GetModuleFileNameA(native(module), path.data(), static_cast<DWORD>(path.size()));
}

} // namespace platform
