/*
 * Hashes a buffer that is wholly in memory. sha256Hex picks one of two routines with the same
 * signature, runs it over the whole blocks in the caller's memory, then over one or two padded
 * blocks built on the stack, and writes the state as text. Both routines carry the running hash in
 * the State they are given, so one call can follow another.
 */
#include "support/sha256.h"

#include "platform/system.h"
#include "support/number_text.h"

#include <algorithm>
#include <array>
#include <bit>

// ARM64EC compilers define the x64 macros too.
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(__arm64ec__) && !defined(_M_ARM64EC)
#define QRVA_MAY_HAVE_SHA_INSTRUCTIONS
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t blockSize = 64;
using State = std::array<std::uint32_t, 8>;

// The first 32 fraction bits of the square roots of the first 8 primes, and of the cube roots of the
// first 64.
constexpr State initialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                             0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
constexpr std::array<std::uint32_t, 64> roundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Mixes one block of 64 bytes into the state. It reads single bytes, so neither the block's
// alignment nor the processor's byte order matters.
void absorbBlock(State& state, const std::uint8_t* block) noexcept {
    using std::rotr;

    std::array<std::uint32_t, 64> schedule;
    // The words are big-endian: the bytes 61 62 63 80 become 0x61626380.
    for (std::size_t i = 0; i < 16; ++i, block += 4) {
        schedule[i] = std::uint32_t{block[0]} << 24 | std::uint32_t{block[1]} << 16 |
                      std::uint32_t{block[2]} << 8 | block[3];
    }
    // A new word needs those 2, 7, 15 and 16 places before it, so the schedule must fill upwards.
    for (std::size_t i = 16; i < schedule.size(); ++i) {
        const std::uint32_t early = schedule[i - 15];
        const std::uint32_t late = schedule[i - 2];
        schedule[i] = schedule[i - 16] + (rotr(early, 7) ^ rotr(early, 18) ^ (early >> 3)) + schedule[i - 7] +
                      (rotr(late, 17) ^ rotr(late, 19) ^ (late >> 10));
    }

    auto [a, b, c, d, e, f, g, h] = state;
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        const std::uint32_t first = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) +
                                    roundConstants[i] + schedule[i];
        const std::uint32_t second = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The order matters: each variable takes its neighbour's value before that one is
        // overwritten, so e reads d before d takes c.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + second;
    }
    const State mixed{a, b, c, d, e, f, g, h};
    // The bindings above name a copy, so the state still has its values from before the block, and
    // the mixed ones are added modulo 2^32.
    for (std::size_t i = 0; i < state.size(); ++i) {
        state[i] += mixed[i];
    }
}

// The size must be a multiple of 64, or the last step reads past the end. A size of 0 does
// nothing.
void absorbPortably(State& state, const std::uint8_t* blocks, std::uint64_t size) noexcept {
    for (std::uint64_t offset = 0; offset < size; offset += blockSize) {
        absorbBlock(state, blocks + offset);
    }
}

#ifdef QRVA_MAY_HAVE_SHA_INSTRUCTIONS
// Only this function is compiled for these instructions, so the rest runs on any x64 processor.
#if defined(__GNUC__) || defined(__clang__)
[[gnu::target("sha,ssse3")]]
#endif
void absorbWithShaInstructions(State& state, const std::uint8_t* blocks, std::uint64_t size) noexcept {
    const auto load = [](const void* from) { return _mm_loadu_si128(static_cast<const __m128i*>(from)); };
    const __m128i bigEndian = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);

    // The instructions hold the eight words in two registers, named here from the highest lane down.
    const auto [a, b, c, d, e, f, g, h] = state;
    // Index 0 is the lowest lane, so abef holds a in its highest lane and f in its lowest.
    State lanes{f, e, b, a, h, g, d, c};
    __m128i abef = load(&lanes[0]);
    __m128i cdgh = load(&lanes[4]);

    for (const std::uint8_t* const end = blocks + size; blocks != end; blocks += blockSize) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        // The next 16 words of the schedule.
        __m128i first = _mm_shuffle_epi8(load(blocks), bigEndian);
        __m128i second = _mm_shuffle_epi8(load(blocks + 16), bigEndian);
        __m128i third = _mm_shuffle_epi8(load(blocks + 32), bigEndian);
        __m128i fourth = _mm_shuffle_epi8(load(blocks + 48), bigEndian);
        for (std::size_t round = 0; round < roundConstants.size(); round += 4) {
            // After two rounds the old a, b, e and f are the new c, d, g and h: the registers swap and swap
            // back.
            const __m128i addends = _mm_add_epi32(first, load(&roundConstants[round]));
            // One instruction does two rounds with the two low lanes of the addends; the next
            // takes the two high ones, moved down.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, addends);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_unpackhi_epi64(addends, addends));

            // In the first pass this adds up what words 0 to 4 and 9 to 12 give to words 16 to 19.
            // sha256msg2 then adds the share of the words two places back. The last four passes
            // make words that no round uses.
            const __m128i partial =
                _mm_add_epi32(_mm_sha256msg1_epu32(first, second), _mm_alignr_epi8(fourth, third, 4));
            first = second;
            second = third;
            third = fourth;
            fourth = _mm_sha256msg2_epu32(partial, fourth);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    _mm_storeu_si128(reinterpret_cast<__m128i*>(&lanes[0]), abef);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&lanes[4]), cdgh);
    // Undoes the lane order: a comes back from lane 3, c from lane 7.
    state = {lanes[3], lanes[2], lanes[7], lanes[6], lanes[1], lanes[0], lanes[5], lanes[4]};
}
#endif

// Both ways take `size` bytes in whole blocks.
auto fastestWayToAbsorb() noexcept {
#ifdef QRVA_MAY_HAVE_SHA_INSTRUCTIONS
    // Asked at run time, as the instructions fault on a processor without them.
    if (platform::hasShaInstructions()) {
        return &absorbWithShaInstructions;
    }
#endif
    return &absorbPortably;
}

} // namespace

std::string sha256Hex(const void* bytes, std::uint64_t count) {
    const auto absorb = fastestWayToAbsorb();
    State state = initialState;
    const auto* start = static_cast<const std::uint8_t*>(bytes);
    const std::uint64_t left = count % blockSize;
    absorb(state, start, count - left);

    // The rest, a single 1 bit, zeros, and the length in bits fill one or two last blocks.
    std::array<std::uint8_t, 2 * blockSize> tail{};
    *std::copy_n(start + (count - left), left, tail.begin()) = 0x80;
    // The padding takes at least 9 bytes: 55 bytes left over fill one block exactly, 56 need a
    // second.
    const std::size_t tailSize = left + 1 + sizeof(count) <= blockSize ? blockSize : 2 * blockSize;
    for (std::size_t i = 0; i < sizeof(count); ++i) {
        // The length is big-endian too: for 3 bytes of input, the tail's last byte is 24.
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>((count * 8) >> (8 * i));
    }
    absorb(state, tail.data(), tailSize);

    std::string text = "0x";
    for (const std::uint32_t word : state) {
        // Leading zeros must stay: a word of 0x1f is written as 0000001f.
        text += NumberText(word, {.base = 16, .width = 8, .fill = '0'});
    }
    return text;
}
