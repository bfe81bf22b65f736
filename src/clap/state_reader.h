#pragma once

#include <clap/clap.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct StateBytes {
    // Zero beyond `size`, and at least 512 KiB long: the engine may count on a buffer of that length.
    std::vector<std::uint8_t> buffer;
    std::size_t size = 0;
};

// Reads a stream to its end. Gives nothing after a stream error, or when it holds more than `largestSize`.
std::optional<StateBytes> readState(const clap_istream_t& stream, std::size_t largestSize);
