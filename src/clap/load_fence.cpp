#include "clap/load_fence.h"

#include <algorithm>
#include <bitset>

namespace {

// The first word of a MIDI 2 event stands where the others have their type.
bool isEdit(const EngineEvent& event) noexcept {
    return event.eventType == ENGINE_EVENT_PARAM_VALUE && event.midi2Marker != ENGINE_EVENT_MIDI2;
}

// Takes the edits out of the first `count` entries. The others close up, and the freed ones become zero.
void removeEdits(EngineEventList& list, std::uint32_t count) noexcept {
    EngineEvent* const rest = list.events + count;
    EngineEvent* const gap = std::remove_if(list.events, rest, isEdit);
    if (gap != rest) {
        EngineEvent* const end = list.events + list.count;
        std::fill(std::copy(rest, end, gap), end, EngineEvent{});
        list.count -= static_cast<std::uint32_t>(rest - gap);
    }
}

} // namespace

void LoadFence::dropOutdated(EngineEventList& list) noexcept {
    // `ended` is read before the outcome, so that a load that has ended shows it. The counts belong together
    // only if no load began in between.
    std::uint64_t latest = 0;
    std::uint64_t endedCount = 0;
    std::uint64_t succeeded = 0;
    do {
        latest = begun;
        endedCount = ended;
        succeeded = lastSucceeded;
    } while (latest != begun);

    if (succeeded >= lastSeen) {
        removeEdits(list, succeeded > lastSeen ? list.count : olderCount);
        olderCount = 0;
    }
    if (endedCount == latest) {
        olderCount = 0;
    } else if (latest != lastSeen) {
        olderCount = list.count;
    }
    lastSeen = latest;
}

void LoadFence::holdBack(EngineEventList& list) noexcept {
    dropOutdated(list);
    if (olderCount == 0) {
        return;
    }
    // Only the last edit of a slot is kept. An earlier one must not come back after it, should the load fail,
    // nor take room from the blocks to come. An edit for a single note replaces nothing.
    std::bitset<0x10000> isReplaced;
    for (std::uint32_t i = list.count; i-- > 0;) {
        const EngineEvent& event = list.events[i];
        const auto slot = static_cast<std::uint16_t>(event.keyOrId);
        if (isEdit(event) && !isReplaced[slot]) {
            isReplaced[slot] = event.noteId == -1;
            if (i < olderCount) {
                heldBack.push_back(event);
            }
        }
    }
    removeEdits(list, olderCount);
    olderCount = 0;
}

void LoadFence::putBack(EngineEventList& list) noexcept {
    std::ranges::reverse_copy(heldBack, list.events);
    list.count = olderCount = static_cast<std::uint32_t>(heldBack.size());
    heldBack.clear();
}
