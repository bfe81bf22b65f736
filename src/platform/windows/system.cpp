#include "platform/system.h"

#include "platform/library.h"
#include "platform/windows/target.h"
#include "platform/windows/win32.h"

#include <mmsystem.h>

#if !QRVA_TARGET_IS_ARM && defined(_MSC_VER)
#include <intrin.h>
#elif !QRVA_TARGET_IS_ARM
#include <cpuid.h>
#endif

namespace platform {
namespace {

template <typename Record>
std::optional<WindowsVersion> queryVersion() noexcept {
    Record record{};
    record.dwOSVersionInfoSize = sizeof(record);
    if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&record)) == FALSE) {
        return std::nullopt;
    }
    return WindowsVersion{.isNt = record.dwPlatformId == VER_PLATFORM_WIN32_NT,
                          .major = record.dwMajorVersion,
                          .minor = record.dwMinorVersion};
}

struct Registers {
    std::uint32_t eax, ebx, ecx, edx;
};

// CPUID, with sub-leaf 0. All zero on ARM.
Registers identifyProcessor([[maybe_unused]] int leaf) noexcept {
    Registers registers{};
#if !QRVA_TARGET_IS_ARM && defined(_MSC_VER)
    __cpuidex(reinterpret_cast<int*>(&registers), leaf, 0);
#elif !QRVA_TARGET_IS_ARM
    __cpuid_count(leaf, 0, registers.eax, registers.ebx, registers.ecx, registers.edx);
#endif
    return registers;
}

} // namespace

Architecture architecture() noexcept {
    return targetArchitecture;
}

std::optional<WindowsVersion> windowsVersion() noexcept {
    return queryVersion<OSVERSIONINFOW>();
}

std::optional<WindowsVersion> windowsVersionExtended() noexcept {
    return queryVersion<OSVERSIONINFOEXW>();
}

bool isWow64Process() noexcept {
    auto* kernel = reinterpret_cast<Module*>(GetModuleHandleW(L"kernel32"));
    const auto query = reinterpret_cast<BOOL(WINAPI*)(HANDLE, BOOL*)>(findExport(kernel, "IsWow64Process"));
    BOOL answer = FALSE;
    return query != nullptr && query(GetCurrentProcess(), &answer) != FALSE && answer != FALSE;
}

std::uint32_t cpuidLeaf1Ebx() noexcept {
    return identifyProcessor(1).ebx;
}

bool hasShaInstructions() noexcept {
    constexpr std::uint32_t ssse3 = 1U << 9;
    constexpr std::uint32_t sha = 1U << 29;
    const std::uint32_t highestLeaf = identifyProcessor(0).eax;
    return highestLeaf >= 7 && (identifyProcessor(7).ebx & sha) != 0 &&
           (identifyProcessor(1).ecx & ssse3) != 0;
}

std::uint32_t currentThreadId() noexcept {
    return GetCurrentThreadId();
}

std::uint32_t tickCount() noexcept {
    return timeGetTime();
}

std::tm localTime() noexcept {
    const __time64_t now = _time64(nullptr);
    std::tm local{};
    return _localtime64_s(&local, &now) == 0 ? local : std::tm{};
}

void showMessageBox(const char16_t* text, const char16_t* caption) noexcept {
    MessageBoxW(nullptr, wide(text), wide(caption), MB_TASKMODAL | MB_SETFOREGROUND);
}

} // namespace platform
