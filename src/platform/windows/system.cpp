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
#if QRVA_TARGET_IS_ARM
    return 0;
#elif defined(_MSC_VER)
    int registers[4]{};
    __cpuid(registers, 1);
    return static_cast<std::uint32_t>(registers[1]);
#else
    unsigned int registers[4]{};
    __cpuid(1, registers[0], registers[1], registers[2], registers[3]);
    return registers[1];
#endif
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
