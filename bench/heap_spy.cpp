#include "heap_spy.h"

#include <malloc.h>

#include <cstdlib>
#include <map>
#include <string_view>

namespace heap_spy {

std::size_t calls = 0;
std::ptrdiff_t bytes = 0;

namespace {

std::ptrdiff_t sizeOf(void* memory) {
    return memory != nullptr ? static_cast<std::ptrdiff_t>(_msize(memory)) : 0;
}

void* noted(void* memory) {
    ++calls;
    bytes += sizeOf(memory);
    return memory;
}

void* spyMalloc(std::size_t size) {
    return noted(std::malloc(size));
}

void* spyCalloc(std::size_t count, std::size_t size) {
    return noted(std::calloc(count, size));
}

void* spyRealloc(void* memory, std::size_t size) {
    bytes -= sizeOf(memory);
    return noted(std::realloc(memory, size));
}

void spyFree(void* memory) {
    ++calls;
    bytes -= sizeOf(memory);
    std::free(memory);
}

template <typename Type>
Type* at(HMODULE module, ULONGLONG offset) {
    return reinterpret_cast<Type*>(reinterpret_cast<char*>(module) + offset);
}

} // namespace

void attach(HMODULE module) {
    const std::map<std::string_view, ULONGLONG> spies{
        {"malloc", reinterpret_cast<ULONGLONG>(&spyMalloc)},
        {"calloc", reinterpret_cast<ULONGLONG>(&spyCalloc)},
        {"realloc", reinterpret_cast<ULONGLONG>(&spyRealloc)},
        {"free", reinterpret_cast<ULONGLONG>(&spyFree)},
    };
    const auto* headers =
        at<IMAGE_NT_HEADERS>(module, static_cast<DWORD>(at<IMAGE_DOS_HEADER>(module, 0)->e_lfanew));
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = at<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name != 0; ++library) {
        auto* address = at<ULONGLONG>(module, library->FirstThunk);
        for (auto* name = at<ULONGLONG>(module, library->OriginalFirstThunk); *name != 0; ++name, ++address) {
            // A name follows its two-byte hint.
            const auto spy =
                IMAGE_SNAP_BY_ORDINAL(*name) ? spies.end() : spies.find(at<char>(module, *name + 2));
            DWORD protection = 0;
            if (spy != spies.end() &&
                VirtualProtect(address, sizeof(*address), PAGE_READWRITE, &protection)) {
                *address = spy->second;
                VirtualProtect(address, sizeof(*address), protection, &protection);
            }
        }
    }
}

} // namespace heap_spy
