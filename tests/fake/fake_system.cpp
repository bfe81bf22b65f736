/*
 * Keeps a Windows machine in memory for the tests: files, registry, clock, message boxes,
 * libraries and signatures are fields of one System object, which the platform functions read and
 * change. Handles and held locks are counted in resourcesInUse, up when taken and down when given
 * back, and the library and signature calls leave their order in the trace. reset and resetWithLog
 * put the defaults back; streams must be closed before that, as they refer to file entries.
 */
#include "fake/fake_system.h"

#include "build_settings.h"
#include "engine/orlo_wrapper.h"
#include "fake/fake_engine.h"
#include "platform/critical_section.h"
#include "platform/files.h"
#include "platform/library.h"
#include "platform/once.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "support/console_logger.h"

#include <codecvt>
#include <locale>
#include <mutex>

namespace {

// The standard's converter is deprecated, but has no successor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using Converter = std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t>;

// The two "?" are the converter's error texts: with them, invalid input gives "?" as the whole
// result instead of an exception.
std::string narrow(std::u16string_view text) {
    return Converter("?", u"?").to_bytes(text.data(), text.data() + text.size());
}

std::u16string widen(std::string_view text) {
    return Converter("?", u"?").from_bytes(text.data(), text.data() + text.size());
}
#pragma GCC diagnostic pop

void count(int change) {
    fake::resourcesInUse.fetch_add(change, std::memory_order_relaxed);
}

void trace(const char* action, const char16_t* path = nullptr) {
    const fake::Outside outside;
    fake::system().trace.push_back(path != nullptr ? action + (' ' + narrow(path)) : action);
}

fake::File* findFile(const char16_t* path) {
    const fake::Outside outside;
    const auto found = fake::system().files.find(narrow(path));
    return found != fake::system().files.end() ? &found->second : nullptr;
}

// Returns 0 when told to fail, or when the converted text, with any NUL it brings, is longer than
// the buffer. Otherwise it returns the buffer's size and not the text's length, so callers can
// only compare it with 0.
template <typename Char>
int deliver(const std::basic_string<Char>& converted, std::span<Char> out) {
    if (fake::system().conversionsFail || converted.size() > out.size()) {
        return 0;
    }
    // Text that is not valid comes out as "?", which needs its NUL back.
    const std::size_t length = converted.copy(out.data(), out.size());
    // A "?" in a buffer of 8 gets its NUL at index 1; a text that fills the buffer has its last
    // unit set to NUL.
    out[std::min(length, out.size() - 1)] = Char{};
    return static_cast<int>(out.size());
}

} // namespace

namespace fake {

std::atomic<int> resourcesInUse;

System::System() {
    // Saturday, 3 January 2026, 14:03:07.
    now.tm_year = 126;
    now.tm_mday = 3;
    now.tm_wday = 6;
    now.tm_hour = 14;
    now.tm_min = 3;
    now.tm_sec = 7;
    registry[enginePathValue] = stored(enginePath);
    registry[baseDirValue] = stored("C:\\Content");
    files[enginePath].bytes = "abc";
    files[presetsFolder].isDirectory = true;
    signer.serial.assign(settings::signerSerials[0].rbegin(), settings::signerSerials[0].rend());
}

// Never destroyed: the log's footer is written by a static destructor.
System& system() {
    static System& instance = *new System;
    return instance;
}

void reset() {
    // This goes first, because an open stream refers to a file entry that the next line destroys,
    // and closing it still flushes into that entry.
    g_consoleLogger.reset();
    system() = {};
    engine() = {};
}

// Start-up runs in full once per process, in the initializer of the static. The reset after it
// clears what that left behind, so that the first test begins like the later ones.
void resetWithLog() {
    [[maybe_unused]] static const bool firstStartUpIsOver = [] {
        reset();
        return trevik::ORLOWrapper(clapFormatCode, 0, 0).init_internal(0, 0, &g_productInfo);
    }();
    reset();
    setUpLogFile(&g_productInfo, clapFormatCode);
}

// Registry data counts its NUL: "abc" is stored as 4 units, and a query reports 8 bytes.
std::u16string stored(const std::string& text) {
    return widen(text) + u'\0';
}

// Keeps the lines stamped with the present tick, cut to their first character and the text after
// the stamp: with a tick of 500, "I 500:Ready" becomes "I Ready".
Texts logLines() {
    Texts lines;
    for (const std::string& line : splitString(system().files[logPath].bytes, "\r\n")) {
        const std::string afterTick = std::to_string(system().tick) + ':';
        if (const std::size_t found = line.find(afterTick); found != std::string::npos) {
            lines.push_back(line.substr(0, 1) + ' ' + line.substr(found + afterTick.size()));
        }
    }
    lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(3, std::ssize(lines)));
    return lines;
}

} // namespace fake

namespace platform {

using fake::Outside;
using fake::system;

int convertToUtf8(std::u16string_view text, std::span<char> out) noexcept {
    const Outside outside;
    return deliver(narrow(text), out);
}

int convertToUtf16(std::string_view text, std::span<char16_t> out) noexcept {
    const Outside outside;
    return deliver(widen(text), out);
}

// Recursive, as a Windows critical section lets its owner enter again.
struct CriticalSection {
    std::recursive_mutex native;
};

OwnedCriticalSection createCriticalSection() {
    OwnedCriticalSection section(new CriticalSection);
    count(1);
    return section;
}

void CriticalSectionDeleter::operator()(CriticalSection* section) const noexcept {
    count(-1);
    delete section;
}

void enter(CriticalSection& section) noexcept {
    section.native.lock();
    // Counted only once the lock is held, and uncounted before it is given up, so a waiting thread
    // does not show.
    count(1);
}

bool tryEnter(CriticalSection& section) noexcept {
    const bool entered = section.native.try_lock();
    count(entered ? 1 : 0);
    return entered;
}

void leave(CriticalSection& section) noexcept {
    count(-1);
    section.native.unlock();
}

namespace {
// One mutex serves all states; being recursive, it lets an initialization begin another one on the
// same thread.
std::recursive_mutex onceMutex;
}

bool beginOnce(OnceState& state) noexcept {
    std::unique_lock lock(onceMutex);
    if (state.native != nullptr) {
        return false;
    }
    // Lets go of the guard without unlocking: the mutex stays held until endOnce, which must run
    // on the same thread. Other threads wait at the lock above, then find the state done or get
    // their own try.
    lock.release();
    count(1);
    return true;
}

void endOnce(OnceState& state, bool succeeded) noexcept {
    // Any pointer but null marks the state as done; after a failure it stays null, so the next
    // caller tries again.
    state.native = succeeded ? &state : nullptr;
    count(-1);
    onceMutex.unlock();
}

std::optional<std::uint32_t> queryMachineValue(const char16_t* key, const char16_t* name,
                                               std::uint32_t accessMask, std::span<char16_t> data) noexcept {
    const Outside outside;
    system().lastAccessMask = accessMask;
    // Values are filed as "key|name". One too long for the buffer counts as missing.
    const auto found = system().registry.find(narrow(key) + '|' + narrow(name));
    if (found == system().registry.end() || found->second.size() > data.size()) {
        return std::nullopt;
    }
    // The system promises nothing about the rest of the buffer.
    std::ranges::fill(data, u'#');
    return found->second.copy(data.data(), data.size()) * sizeof(char16_t);
}

Architecture architecture() noexcept {
    return system().architecture;
}

std::optional<WindowsVersion> windowsVersion() noexcept {
    return system().version;
}

std::optional<WindowsVersion> windowsVersionExtended() noexcept {
    return system().version;
}

bool isWow64Process() noexcept {
    return system().isWow64;
}

std::uint32_t cpuidLeaf1Ebx() noexcept {
    return system().ebx;
}

bool hasShaInstructions() noexcept {
    return system().hasShaInstructions;
}

std::uint32_t currentThreadId() noexcept {
    return system().threadId;
}

std::uint32_t tickCount() noexcept {
    return system().tick;
}

std::tm localTime() noexcept {
    return system().now;
}

void showMessageBox(const char16_t* text, const char16_t* caption) noexcept {
    const Outside outside;
    system().boxes.push_back(narrow(caption) + '|' + narrow(text));
}

std::optional<FileStatus> fileStatus(const char16_t* path) noexcept {
    const fake::File* file = findFile(path);
    if (file == nullptr) {
        return std::nullopt;
    }
    return FileStatus{!file->isDirectory, file->isDirectory, std::ssize(file->bytes)};
}

bool pathExists(const char16_t* path) noexcept {
    return findFile(path) != nullptr;
}

void createDirectory(const char16_t* path) noexcept {
    const Outside outside;
    system().files[narrow(path)].isDirectory = true;
}

void copyFile(const char16_t* from, const char16_t* to) noexcept {
    const Outside outside;
    system().files[narrow(to)] = *findFile(from);
}

std::optional<std::u16string> appDataFolder() {
    const Outside outside;
    return system().appData ? std::optional(widen(*system().appData)) : std::nullopt;
}

struct Stream {
    fake::File& file;
    std::size_t position = 0;
    // Reaches the file only with a flush.
    std::string buffered{};
};

File openFile(const char16_t* path, OpenMode mode) noexcept {
    const Outside outside;
    // Writing creates a missing entry, and reading does not.
    fake::File* file = mode == OpenMode::WriteText ? &system().files[narrow(path)] : findFile(path);
    if (file == nullptr || file->isDirectory || !file->opens) {
        return nullptr;
    }
    if (mode == OpenMode::WriteText) {
        file->bytes.clear();
    }
    count(1);
    return File(new Stream{*file});
}

void StreamCloser::operator()(Stream* stream) const noexcept {
    // Without this, text that is still buffered would be lost.
    flush(stream);
    count(-1);
    delete stream;
}

bool seek(Stream* stream, std::int64_t offset, SeekOrigin origin) noexcept {
    stream->position =
        static_cast<std::size_t>(offset) + (origin == SeekOrigin::End ? stream->file.bytes.size() : 0);
    return true;
}

// -1 is the answer that makes readWholeFile give up before it touches the buffer.
std::int64_t position(Stream* stream) noexcept {
    return stream->file.tellsPosition ? static_cast<std::int64_t>(stream->position) : -1;
}

// Reads at the position but does not move it. With 10 bytes of which 4 are readable, a read of 10
// from the start gives 4, which readWholeFile reports as a failure.
std::size_t read(Stream* stream, std::span<char> bytes) noexcept {
    const std::string_view readable =
        std::string_view(stream->file.bytes).substr(0, stream->file.readableBytes);
    return readable.copy(bytes.data(), bytes.size(), std::min(stream->position, readable.size()));
}

bool write(Stream* stream, std::string_view bytes) noexcept {
    const Outside outside;
    if (!stream->file.takesWrites) {
        return false;
    }
    // Text mode as on Windows: "a\n" is stored as "a\r\n", and logLines splits at that pair.
    for (const char c : bytes) {
        stream->buffered += c == '\n' ? "\r\n" : std::string_view(&c, 1);
    }
    return true;
}

bool flush(Stream* stream) noexcept {
    const Outside outside;
    if (!stream->buffered.empty()) {
        stream->file.bytes += std::exchange(stream->buffered, {});
    }
    return true;
}

struct Hold {};
struct Module {};

namespace {
// Only the addresses of these are used; the deleters below note the release and free nothing.
Hold theHold;
Module ownModule;
Module engineModule;
} // namespace

FileHold holdFile(const char16_t* path, std::uint32_t& error) noexcept {
    if (system().holdError != 0) {
        error = system().holdError;
        return nullptr;
    }
    trace("hold", path);
    count(1);
    return FileHold(&theHold);
}

void HoldReleaser::operator()(Hold*) const noexcept {
    trace("release");
    count(-1);
}

std::u16string finalPath(Hold*) {
    const Outside outside;
    return widen(system().finalPath);
}

std::u16string absolutePath(const char16_t*) {
    const Outside outside;
    return widen(system().absolutePath);
}

Library loadLibrary(const char16_t* path, std::uint32_t& error) noexcept {
    if (system().loadError != 0) {
        error = system().loadError;
        return nullptr;
    }
    trace("load", path);
    count(1);
    return Library(&engineModule);
}

void LibraryUnloader::operator()(Module*) const noexcept {
    trace("unload");
    count(-1);
}

// The module is not looked at. The caller must cast the result back to engineOpcode's own type
// before calling it.
AnyFunction findExport(Module*, const char* name) noexcept {
    return name == system().exportName ? reinterpret_cast<AnyFunction>(&fake::engineOpcode) : nullptr;
}

Module* moduleContaining(AnyFunction) noexcept {
    return system().ownPath ? &ownModule : nullptr;
}

std::uint32_t moduleFileName(Module* module, std::span<char16_t> path) noexcept {
    const Outside outside;
    const std::u16string name = widen(module == nullptr ? system().hostPath : *system().ownPath);
    path[name.copy(path.data(), path.size() - 1)] = u'\0';
    // As with GetModuleFileNameW, a cut name gives the buffer's size: a name of 10 units in a
    // buffer of 8 leaves 7 and the NUL, and returns 8.
    return static_cast<std::uint32_t>(std::min(name.size(), path.size()));
}

std::uint32_t moduleFileNameAnsi(Module*, std::span<char> path) noexcept {
    return static_cast<std::uint32_t>(std::string_view("C:\\LOADED.DLL").copy(path.data(), path.size()));
}

Signer findSigner(const char16_t* path) {
    trace("signer", path);
    return system().signer;
}

TrustVerdict verifyTrust(const char16_t* path) noexcept {
    trace("trust", path);
    return system().trust;
}

} // namespace platform
