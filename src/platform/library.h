#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// An executable or a dynamic library in this process.
struct Module;

struct LibraryUnloader {
    void operator()(Module* module) const noexcept;
};
using Library = std::unique_ptr<Module, LibraryUnloader>;

using AnyFunction = void (*)();

// Null on failure, with the system's code in `error`.
Library loadLibrary(const char16_t* path, std::uint32_t& error) noexcept;

// Null when the library has no such export.
AnyFunction findExport(Module* module, const char* name) noexcept;

// The module whose code holds `function`, or null. Its reference count stays as it is.
Module* moduleContaining(AnyFunction function) noexcept;

// Write the path of a module's file; a null module is the host's executable. They give the length without
// the NUL, the size of `path` when the text was cut, and 0 on failure.
std::uint32_t moduleFileName(Module* module, std::span<char16_t> path) noexcept;
std::uint32_t moduleFileNameAnsi(Module* module, std::span<char> path) noexcept;

} // namespace platform
