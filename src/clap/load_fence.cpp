#include "clap/load_fence.h"

#include <algorithm>
#include <bitset>
#include <span>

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
    // In the reverse of the order in which a load writes them, so that one that has ended shows its outcome.
    const std::uint64_t endedCount = ended;
    const std::uint64_t succeeded = lastSucceeded;
    const std::uint64_t latest = begun;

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
    // An edit that this block replaces must not come back after it, should the load fail.
    const std::span events(list.events, list.count);
    std::bitset<0x10000> isReplaced;
    for (const EngineEvent& event : events.subspan(olderCount)) {
        if (isEdit(event)) {
            isReplaced[static_cast<std::uint16_t>(event.keyOrId)] = true;
        }
    }
    for (const EngineEvent& event : events.first(olderCount)) {
        if (isEdit(event) && !isReplaced[static_cast<std::uint16_t>(event.keyOrId)]) {
            heldBack.push_back(event);
        }
    }
    removeEdits(list, olderCount);
    olderCount = 0;
}

void LoadFence::putBack(EngineEventList& list) noexcept {
    std::ranges::copy(heldBack, list.events);
    list.count = olderCount = static_cast<std::uint32_t>(heldBack.size());
    heldBack.clear();
}
