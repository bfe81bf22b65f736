/*
 * Saves and restores the engine's state as plain bytes through the host's streams. Loading reads
 * the whole stream before the engine sees any of it, then sends the state inside the load fence
 * and refreshes the value cache.
 */
#include "clap/callback.h"
#include "clap/extensions.h"
#include "clap/my_plug.h"
#include "clap/state_reader.h"

#include <limits>

constinit const clap_plugin_state_t stateExtension{
    .save = callback<&my_plug_t::saveState>,
    .load = callback<&my_plug_t::loadState>,
};

bool my_plug_t::saveState(const clap_ostream_t* stream) {
    if (stream == nullptr || !wrapper) {
        return false;
    }
    EngineStateChunk bytes = nullptr;
    std::int64_t left = wrapper->getState(&bytes);
    if (left == 0) {
        return false;
    }
    while (left > 0) {
        // A stream may take less than it is offered: of 100 bytes it may take 60, and the next
        // round offers the other 40.
        const std::int64_t count = stream->write(stream, bytes, static_cast<std::uint64_t>(left));
        if (count <= 0 || count > left) {
            return false;
        }
        bytes += count;
        left -= count;
    }
    return true;
}

bool my_plug_t::loadState(const clap_istream_t* stream) {
    if (stream == nullptr || !engineIsLoaded()) {
        return false;
    }
    // The limit keeps the size within the signed 32-bit `i1` below.
    auto state = readState(*stream, std::numeric_limits<std::int32_t>::max());
    if (!state || state->size == 0) {
        return false;
    }
    const EngineArguments arguments{.p1 = state->buffer.data(), .i1 = static_cast<std::int32_t>(state->size)};
    const bool isTaken =
        loadFence.runLoad([&] { return wrapper->send(ENGINE_SET_STATE, arguments) == ENGINE_OK; });
    // Also after a refusal: the engine may have taken a part of the state.
    wrapper->refreshValueCache();
    return isTaken;
}
