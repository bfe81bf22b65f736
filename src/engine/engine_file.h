#pragma once

#include "platform/files.h"
#include "platform/library.h"

#include <cstdint>
#include <string>

// Pins one file down from before it is checked until it is loaded. Meanwhile nobody can write or rename it,
// and it goes by a path that the checks and the loader cannot take for different files.
class EngineFile {
public:
    explicit EngineFile(const std::u16string& givenPath);

    // The path to read and to verify.
    const std::u16string& path() const noexcept { return resolvedPath; }

    // Null on failure, with the system's code in `error`. A file that could not be held is never loaded:
    // it may have changed since its check.
    platform::Library load(std::uint32_t& error) const;

private:
    std::uint32_t holdError = 0;
    platform::FileHold hold;
    std::u16string resolvedPath;
};
