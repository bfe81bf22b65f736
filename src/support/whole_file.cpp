/*
 * Measures an open file by seeking to its end, rewinds it, and sizes the caller's buffer before
 * reading; a short read gives false but leaves the buffer resized.
 */
#include "support/whole_file.h"

#include "platform/files.h"

bool readWholeFile(const std::u16string& path, std::vector<char>& buffer) {
    const platform::File file = platform::openFile(path.c_str(), platform::OpenMode::ReadBinary);
    if (!file || !platform::seek(file.get(), 0, platform::SeekOrigin::End)) {
        return false;
    }
    const std::int64_t end = platform::position(file.get());
    if (end < 0 || !platform::seek(file.get(), 0, platform::SeekOrigin::Start)) {
        return false;
    }
    const auto size = static_cast<std::size_t>(end);
    buffer.reserve(size);
    buffer.resize(size);
    return platform::read(file.get(), buffer) == size;
}
