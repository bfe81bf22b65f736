#include "support/log.h"

#include "platform/system.h"

constinit std::atomic<LogStream*> g_pluginStream = nullptr;

namespace {

// On x64, the APIC id of the writing thread's processor and the package's count of logical processors.
std::uint32_t processorField() noexcept {
    constexpr std::uint32_t armField = 0x2A;
    return platform::architecture() == platform::Architecture::X64 ? platform::cpuidLeaf1Ebx() >> 16
                                                                   : armField;
}

} // namespace

bool LogStream::open(const char16_t* path) noexcept {
    const ScopedLock lock(mutex);
    file = platform::openFile(path, platform::OpenMode::WriteText);
    good = file != nullptr;
    return good;
}

void LogStream::writeLine(LogLevel level, std::initializer_list<std::string_view> parts) noexcept {
    const ScopedLock lock(mutex);
    put({level == LogLevel::Info ? "I:0x" : "E:0x", NumberText(processorField(), {.base = 16, .width = 4}),
         ":", NumberText(platform::currentThreadId(), {.width = 4}), ":", NumberText(platform::tickCount()),
         ":"});
    put(parts);
    put({"\n"});
    flush();
}

void LogStream::writeBare(std::string_view text) noexcept {
    const ScopedLock lock(mutex);
    put({text});
    flush();
}

void LogStream::put(std::initializer_list<std::string_view> parts) noexcept {
    for (const std::string_view part : parts) {
        good = good && platform::write(file.get(), part);
    }
}

void LogStream::flush() noexcept {
    good = good && platform::flush(file.get());
}
