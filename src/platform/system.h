#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace platform {

// Arm64x stands for both images of the ARM64X module: native ARM64 and ARM64EC.
enum class Architecture { X64, Arm64x };

// What this module was built for.
Architecture architecture() noexcept;

struct WindowsVersion {
    bool isNt = false;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
};

// GetVersionExW with the plain record, and with the extended one.
std::optional<WindowsVersion> windowsVersion() noexcept;
std::optional<WindowsVersion> windowsVersionExtended() noexcept;

// False too when the system cannot tell.
bool isWow64Process() noexcept;

// EBX of CPUID leaf 1 for the calling thread's processor. Means nothing on ARM.
std::uint32_t cpuidLeaf1Ebx() noexcept;

// Whether the processor has x64's SHA instructions, and SSSE3 to go with them. False on ARM.
bool hasShaInstructions() noexcept;

std::uint32_t currentThreadId() noexcept;

// Milliseconds since the system started.
std::uint32_t tickCount() noexcept;

std::tm localTime() noexcept;

// A task-modal foreground box without an owner. Blocks until the user closes it.
void showMessageBox(const char16_t* text, const char16_t* caption) noexcept;

} // namespace platform
