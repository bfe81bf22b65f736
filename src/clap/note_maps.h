#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What connects the host's note ids with keys. Both maps work on the audio thread: the cost of a note does
// not depend on how many there are, and up to this many notes need no heap. Beyond that they grow.
inline constexpr std::size_t reservedNotes = 2048;

// The notes that have started and are not released: for each key, their ids in the order of their starts.
class ActiveNotes {
public:
    ActiveNotes() { nodes.reserve(reservedNotes); }

    void add(std::int16_t key, std::int32_t noteId);
    void erase(std::int16_t key) noexcept;

    // Calls `visit` with the id of each note of the key, oldest first.
    void forEach(std::int16_t key, auto&& visit) const {
        for (Index i = chains[chainOf(key)].first; i != none; i = nodes[i].next) {
            if (nodes[i].key == key) {
                visit(nodes[i].noteId);
            }
        }
    }

private:
    using Index = std::uint32_t;
    static constexpr Index none = ~Index{0};
    // Each MIDI key has a chain of its own. Whatever else a host sends shares one of them.
    static constexpr std::size_t chainCount = 128;

    struct Node {
        std::int32_t noteId;
        std::int16_t key;
        Index next;
    };
    struct Chain {
        Index first = none;
        Index last = none;
    };

    static std::size_t chainOf(std::int16_t key) noexcept {
        return static_cast<std::uint16_t>(key) % chainCount;
    }
    void append(Chain& chain, Index node) noexcept;

    std::vector<Node> nodes;
    std::array<Chain, chainCount> chains;
    Index firstFree = none;
};

// The notes released since the last block: for each id, the key that it was last released with.
class EndedNotes {
public:
    struct Entry {
        std::int32_t noteId;
        std::int16_t key;
    };

    EndedNotes();

    void set(std::int32_t noteId, std::int16_t key);

    // One entry an id, ascending. Valid until the next change.
    std::span<const Entry> ordered() noexcept;

    bool empty() const noexcept { return entries.empty(); }
    void clear() noexcept { entries.clear(); }

private:
    void sortById() noexcept;

    // In the order of their arrival, with repeated ids, until ordered() tidies them.
    std::vector<Entry> entries;
    // Room for sorting; its capacity is never below that of `entries`.
    std::vector<Entry> scratch;
};
