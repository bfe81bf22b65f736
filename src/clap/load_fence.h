#pragma once

#include "engine/block_records.h"
#include "support/scope_exit.h"

#include <atomic>
#include <cstdint>
#include <vector>

// Keeps the host's edits that wait in the event list from overwriting a state or a preset that is loaded
// after them. The main thread only counts its loads. The list's owner, process or flush, acts on those
// counts, with no lock and no heap.
class LoadFence {
public:
    LoadFence() { heldBack.reserve(EngineEventList::capacity); }

    // [main thread] Runs `load`, which tells whether the engine took it, and gives its answer.
    bool runLoad(auto&& load) {
        ++begun;
        const ScopeExit finish([this] { ++ended; });
        if (!load()) {
            return false;
        }
        lastSucceeded = begun.load();
        return true;
    }

    // [process or flush] Drops the edits that a load has outdated. Call it before adding to the list.
    void dropOutdated(EngineEventList& list) noexcept;

    // [process] Around a block. The edits from before a load that is still running stay out of it, and wait
    // in the emptied list for that load's outcome.
    void holdBack(EngineEventList& list) noexcept;
    void putBack(EngineEventList& list) noexcept;

private:
    // Loads are numbered from 1, in the order in which they begin.
    std::atomic<std::uint64_t> begun = 0;
    std::atomic<std::uint64_t> ended = 0;
    std::atomic<std::uint64_t> lastSucceeded = 0;

    // The last load that the list's owner knows of and, while it runs, how many entries are older than it.
    std::uint64_t lastSeen = 0;
    std::uint32_t olderCount = 0;
    // The newest first.
    std::vector<EngineEvent> heldBack;
};
