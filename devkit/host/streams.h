#pragma once

#include <clap/clap.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace devkit {

// A state stream over bytes in memory, for a plug-in to write or to read.
class MemoryStream {
public:
    explicit MemoryStream(std::string initial = {}) : bytes(std::move(initial)) {}
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    std::string bytes;
    // The most bytes that one call moves.
    std::size_t chunkSize = 4096;
    // Calls fail once this many bytes have moved.
    std::size_t failsAt = std::string::npos;

    const clap_istream_t in{this, read};
    const clap_ostream_t out{this, write};

private:
    static std::int64_t read(const clap_istream_t* stream, void* buffer, std::uint64_t size) {
        auto& self = *static_cast<MemoryStream*>(stream->ctx);
        return self.move(size, [&](std::size_t count) {
            return self.bytes.copy(static_cast<char*>(buffer), count, self.moved);
        });
    }

    static std::int64_t write(const clap_ostream_t* stream, const void* buffer, std::uint64_t size) {
        auto& self = *static_cast<MemoryStream*>(stream->ctx);
        return self.move(size, [&](std::size_t count) {
            self.bytes.append(static_cast<const char*>(buffer), count);
            return count;
        });
    }

    std::int64_t move(std::size_t wanted, auto&& transfer) {
        if (moved >= failsAt) {
            return -1;
        }
        const std::size_t count = transfer(std::min({wanted, chunkSize, failsAt - moved}));
        moved += count;
        return static_cast<std::int64_t>(count);
    }

    std::size_t moved = 0;
};

} // namespace devkit
