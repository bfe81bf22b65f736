#pragma once

#include "platform/files.h"
#include "support/mutex.h"
#include "support/number_text.h"

#include <atomic>
#include <concepts>
#include <initializer_list>
#include <string_view>

enum class LogLevel { Info, Error };

// The file behind the log. Any thread may write to it: a line is written whole under one lock, is flushed
// at once, and takes nothing from the heap. After a failed open or write, everything is dropped.
class LogStream {
public:
    // Creates or truncates the file.
    bool open(const char16_t* path) noexcept;

    void writeLine(LogLevel level, std::initializer_list<std::string_view> parts) noexcept;

    // Writes the text as it is, with no prefix and no line end.
    void writeBare(std::string_view text) noexcept;

private:
    void put(std::initializer_list<std::string_view> parts) noexcept;
    void flush() noexcept;

    trevik::Mutex mutex{"log"};
    platform::File file;
    bool good = false;
};

// Null while the process has no log.
extern std::atomic<LogStream*> g_pluginStream;

inline std::string_view logPart(std::string_view text) noexcept {
    return text;
}

NumberText logPart(std::integral auto number) noexcept {
    return NumberText(number);
}

// Writes one line made of texts and integers, or nothing while there is no log.
void logLine(LogLevel level, const auto&... parts) noexcept {
    if (LogStream* stream = g_pluginStream) {
        stream->writeLine(level, {logPart(parts)...});
    }
}

void logInfo(const auto&... parts) noexcept {
    logLine(LogLevel::Info, parts...);
}

void logError(const auto&... parts) noexcept {
    logLine(LogLevel::Error, parts...);
}
