#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace devkit {

// Sends one loaded module's calls of an imported function to another, and gives the one that they went to.
// Throws when it has no such import.
template <typename Function>
Function* replaceImport(HMODULE module, std::string_view name, Function* replacement) {
    char* const base = reinterpret_cast<char*>(module);
    const auto* headers =
        reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports); library->Name != 0;
         ++library) {
        auto* address = reinterpret_cast<Function**>(base + library->FirstThunk);
        for (auto* entry = reinterpret_cast<ULONGLONG*>(base + library->OriginalFirstThunk); *entry != 0;
             ++entry, ++address) {
            // A name follows its two-byte hint.
            DWORD protection = 0;
            if (!IMAGE_SNAP_BY_ORDINAL(*entry) && base + *entry + 2 == name &&
                VirtualProtect(address, sizeof(*address), PAGE_READWRITE, &protection)) {
                Function* const replaced = std::exchange(*address, replacement);
                VirtualProtect(address, sizeof(*address), protection, &protection);
                return replaced;
            }
        }
    }
    throw std::runtime_error("the module does not import " + std::string(name));
}

} // namespace devkit
