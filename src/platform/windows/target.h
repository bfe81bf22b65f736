#pragma once

#include "platform/system.h"

// ARM64EC compilers define the x64 macros too, so ARM is tested first.
#if defined(__arm64ec__) || defined(_M_ARM64EC) || defined(__aarch64__) || defined(_M_ARM64)
#define QRVA_TARGET_IS_ARM 1
#elif defined(__x86_64__) || defined(_M_X64)
#define QRVA_TARGET_IS_ARM 0
#else
#error "The engine exists for x64 and ARM64 Windows only."
#endif

namespace platform {

inline constexpr Architecture targetArchitecture =
    QRVA_TARGET_IS_ARM ? Architecture::Arm64x : Architecture::X64;

} // namespace platform
