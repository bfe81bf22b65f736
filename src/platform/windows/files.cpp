#include "platform/files.h"

#include "platform/windows/win32.h"

#include <shlobj.h>

#include <cstdio>
#include <sys/stat.h>

namespace platform {
namespace {

std::FILE* native(Stream* stream) noexcept {
    return reinterpret_cast<std::FILE*>(stream);
}

// For calls that answer a short buffer with the size they need, and a long enough one with the length.
template <typename Query>
std::u16string queryPath(Query query) {
    std::u16string path(query(nullptr, 0), u'\0');
    const DWORD length = query(wide(path.data()), static_cast<DWORD>(path.size()));
    path.resize(length < path.size() ? length : 0);
    return path;
}

} // namespace

std::optional<FileStatus> fileStatus(const char16_t* path) noexcept {
    struct _stat64 status{};
    if (_wstat64(wide(path), &status) != 0) {
        return std::nullopt;
    }
    return FileStatus{.isRegularFile = (status.st_mode & _S_IFREG) != 0,
                      .isDirectory = (status.st_mode & _S_IFDIR) != 0,
                      .size = status.st_size};
}

bool pathExists(const char16_t* path) noexcept {
    return GetFileAttributesW(wide(path)) != INVALID_FILE_ATTRIBUTES;
}

void createDirectory(const char16_t* path) noexcept {
    CreateDirectoryW(wide(path), nullptr);
}

void copyFile(const char16_t* from, const char16_t* to) noexcept {
    CopyFileW(wide(from), wide(to), FALSE);
}

std::optional<std::u16string> appDataFolder() {
    char16_t path[MAX_PATH]{};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, wide(path)) != S_OK) {
        return std::nullopt;
    }
    return path;
}

File openFile(const char16_t* path, OpenMode mode) noexcept {
    // Text mode is spelled out: the default belongs to a C runtime that the host shares and may have changed.
    const wchar_t* flags = mode == OpenMode::ReadBinary ? L"rb" : mode == OpenMode::ReadText ? L"rt" : L"wt";
    return File(reinterpret_cast<Stream*>(_wfopen(wide(path), flags)));
}

void StreamCloser::operator()(Stream* stream) const noexcept {
    std::fclose(native(stream));
}

bool seek(Stream* stream, std::int64_t offset, SeekOrigin origin) noexcept {
    return _fseeki64(native(stream), offset, origin == SeekOrigin::Start ? SEEK_SET : SEEK_END) == 0;
}

std::int64_t position(Stream* stream) noexcept {
    return _ftelli64(native(stream));
}

std::size_t read(Stream* stream, std::span<char> bytes) noexcept {
    return std::fread(bytes.data(), 1, bytes.size(), native(stream));
}

bool write(Stream* stream, std::string_view bytes) noexcept {
    return std::fwrite(bytes.data(), 1, bytes.size(), native(stream)) == bytes.size();
}

bool flush(Stream* stream) noexcept {
    return std::fflush(native(stream)) == 0;
}

FileHold holdFile(const char16_t* path, std::uint32_t& error) noexcept {
    HANDLE handle = CreateFileW(wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = GetLastError();
        return nullptr;
    }
    return FileHold(static_cast<Hold*>(handle));
}

void HoldReleaser::operator()(Hold* hold) const noexcept {
    CloseHandle(hold);
}

std::u16string finalPath(Hold* hold) {
    return queryPath([hold](wchar_t* buffer, DWORD size) {
        return GetFinalPathNameByHandleW(hold, buffer, size, FILE_NAME_NORMALIZED);
    });
}

std::u16string absolutePath(const char16_t* path) {
    return queryPath(
        [path](wchar_t* buffer, DWORD size) { return GetFullPathNameW(wide(path), size, buffer, nullptr); });
}

} // namespace platform
