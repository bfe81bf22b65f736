#include "clap/note_maps.h"

#include <algorithm>
#include <numeric>
#include <utility>

void ActiveNotes::add(std::int16_t key, std::int32_t noteId) {
    Index node = firstFree;
    if (node != none) {
        firstFree = nodes[node].next;
    } else {
        node = static_cast<Index>(nodes.size());
        nodes.emplace_back();
    }
    nodes[node].noteId = noteId;
    nodes[node].key = key;
    append(chains[chainOf(key)], node);
}

void ActiveNotes::erase(std::int16_t key) noexcept {
    Chain& chain = chains[chainOf(key)];
    for (Index node = std::exchange(chain, {}).first; node != none;) {
        const Index next = nodes[node].next;
        if (nodes[node].key == key) {
            nodes[node].next = std::exchange(firstFree, node);
        } else {
            append(chain, node);
        }
        node = next;
    }
}

void ActiveNotes::append(Chain& chain, Index node) noexcept {
    nodes[node].next = none;
    (chain.last == none ? chain.first : nodes[chain.last].next) = node;
    chain.last = node;
}

// Twice the notes, so that tidying a full list always frees half of it.
EndedNotes::EndedNotes() {
    entries.reserve(2 * reservedNotes);
    scratch.reserve(entries.capacity());
}

void EndedNotes::set(std::int32_t noteId, std::int16_t key) {
    if (const std::size_t room = entries.capacity(); entries.size() == room && ordered().size() > room / 2) {
        scratch.reserve(2 * room);
        entries.reserve(2 * room);
    }
    entries.push_back({.noteId = noteId, .key = key});
}

std::span<const EndedNotes::Entry> EndedNotes::ordered() noexcept {
    if (!std::ranges::is_sorted(entries, {}, &Entry::noteId)) {
        sortById();
    }
    // From the back, so that the last entry of each id is the one that stays.
    const auto kept = std::unique(entries.rbegin(), entries.rend(),
                                  [](const Entry& a, const Entry& b) { return a.noteId == b.noteId; });
    entries.erase(entries.begin(), kept.base());
    return entries;
}

// A radix sort: stable without the heap, unlike std::stable_sort, and linear in the number of notes.
void EndedNotes::sortById() noexcept {
    // Ids usually lie close together, so their distances from the lowest have few digits.
    const auto [lowest, highest] = std::ranges::minmax(entries, {}, &Entry::noteId);
    const auto distance = [origin = static_cast<std::uint32_t>(lowest.noteId)](const Entry& entry) {
        return static_cast<std::uint32_t>(entry.noteId) - origin;
    };
    const std::uint64_t widest = distance(highest);

    scratch.resize(entries.size());
    for (unsigned shift = 0; widest >> shift != 0; shift += 8) {
        const auto digit = [&](const Entry& entry) { return (distance(entry) >> shift) & 0xFF; };
        std::array<std::uint32_t, 256> places{};
        for (const Entry& entry : entries) {
            ++places[digit(entry)];
        }
        std::exclusive_scan(places.begin(), places.end(), places.begin(), 0U);
        for (const Entry& entry : entries) {
            scratch[places[digit(entry)]++] = entry;
        }
        std::ranges::copy(scratch, entries.begin());
    }
}
