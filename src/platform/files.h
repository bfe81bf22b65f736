#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct FileStatus {
    bool isRegularFile = false;
    bool isDirectory = false;
    std::int64_t size = 0;
};

std::optional<FileStatus> fileStatus(const char16_t* path) noexcept;
bool pathExists(const char16_t* path) noexcept;

// No caller acts on a failure of these two. The copy overwrites its target.
void createDirectory(const char16_t* path) noexcept;
void copyFile(const char16_t* from, const char16_t* to) noexcept;

// The user's roaming application-data folder.
std::optional<std::u16string> appDataFolder();

// A buffered file that others may read and write meanwhile.
struct Stream;

struct StreamCloser {
    void operator()(Stream* stream) const noexcept;
};
using File = std::unique_ptr<Stream, StreamCloser>;

// WriteText creates or truncates the file, and puts each line feed on the disk as CR LF.
enum class OpenMode { ReadBinary, ReadText, WriteText };
enum class SeekOrigin { Start, End };

// Null when the file does not open.
File openFile(const char16_t* path, OpenMode mode) noexcept;

bool seek(Stream* stream, std::int64_t offset, SeekOrigin origin) noexcept;
// Negative on failure.
std::int64_t position(Stream* stream) noexcept;
// Gives the number of bytes read.
std::size_t read(Stream* stream, std::span<char> bytes) noexcept;
bool write(Stream* stream, std::string_view bytes) noexcept;
bool flush(Stream* stream) noexcept;

// While a hold lasts, its file can be read and loaded, but not written, renamed or deleted.
struct Hold;

struct HoldReleaser {
    void operator()(Hold* hold) const noexcept;
};
using FileHold = std::unique_ptr<Hold, HoldReleaser>;

// Null on failure, with the system's code in `error`.
FileHold holdFile(const char16_t* path, std::uint32_t& error) noexcept;

// Where the held file really is, with every link followed, in the \\?\ form. Empty on failure.
std::u16string finalPath(Hold* hold);

// The path made absolute, without a look at the disk. Empty on failure.
std::u16string absolutePath(const char16_t* path);

} // namespace platform
