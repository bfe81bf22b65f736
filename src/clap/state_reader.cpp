/*
 * Collects a stream of unknown length in a growing buffer, until a read of zero bytes marks its
 * end.
 */
#include "clap/state_reader.h"

#include <algorithm>
#include <utility>

std::optional<StateBytes> readState(const clap_istream_t& stream, std::size_t largestSize) {
    constexpr std::size_t smallestBuffer = 524288;
    StateBytes state{.buffer = std::vector<std::uint8_t>(smallestBuffer)};
    while (state.size <= largestSize) {
        // A full buffer doubles, from 524288 to 1048576 bytes at first, and resizing fills the new
        // part with zeros.
        if (state.size == state.buffer.size()) {
            // One byte over the limit is enough to tell that the state is too large.
            state.buffer.resize(std::min(2 * state.size, largestSize + 1));
        }
        const std::size_t room = state.buffer.size() - state.size;
        const std::int64_t count = stream.read(&stream, &state.buffer[state.size], room);
        if (count == 0) {
            return state;
        }
        // A count above the room would move `size` past the buffer.
        if (count < 0 || std::cmp_greater(count, room)) {
            break;
        }
        state.size += static_cast<std::size_t>(count);
    }
    return std::nullopt;
}
