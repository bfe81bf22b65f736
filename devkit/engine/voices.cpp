/*
 * Plays notes on a fixed set of sine voices and mixes them into two channels. start claims a
 * voice, stop only marks voices as released, and render lets the released ones fade out. Phase and
 * envelope carry over between render calls, so a block can be rendered in consecutive pieces
 * without a break in the sound. There is no locking here; callers must not overlap calls.
 */
#include "voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace stand_in {

void Voices::start(std::int32_t key, std::int32_t noteId, float velocity) {
    // False sorts before true, so a voice not held goes first, the earliest started among them; a
    // held one is taken only when all are held.
    Voice& voice = *std::ranges::min_element(
        voices, {}, [](const Voice& v) { return std::pair(v.isHeld, v.startOrder); });
    voice = {.key = key,
             .noteId = noteId,
             .startOrder = ++started,
             .velocity = velocity,
             .envelope = 1,
             .isHeld = true};
}

// A release without an id of its own carries the key in its place, and means every note of that key.
void Voices::stop(std::int32_t key, std::int32_t noteId) {
    for (Voice& voice : voices) {
        // stop(60, 7) releases id 7 alone, stop(60, 60) also every voice of key 60, and stop(-1,
        // -1) all voices.
        if (voice.noteId == noteId || (noteId == key && (voice.key == key || key == -1))) {
            voice.isHeld = false;
        }
    }
}

void Voices::render(const Values& values, double sampleRate, float* const* outputs, std::uint32_t begin,
                    std::uint32_t end) {
    const double gain = values[mute] != 0 ? 0.0 : values[level] * 0.5;
    // Pan 0.5 leaves both sides at full gain; 0.25 gives 1 on the left and 0.5 on the right.
    const double gains[] = {gain * std::min(1.0, 2.0 - 2.0 * values[pan]),
                            gain * std::min(1.0, 2.0 * values[pan])};
    // Octave 1 is the middle one and adds nothing; 2 adds 12 semitones.
    const double semitones = std::round(values[transpose]) + 12.0 * (std::round(values[octave]) - 1.0);
    // A release of 0.05 s at 48000 Hz lowers the envelope by 1/2400 per frame.
    const double decay = 1.0 / (values[release] * sampleRate);

    std::fill(outputs[0] + begin, outputs[0] + end, 0.0F);
    std::fill(outputs[1] + begin, outputs[1] + end, 0.0F);
    for (Voice& voice : voices) {
        // Cycles per frame: key 69 is 440 Hz, and 12 semitones more double it.
        const double step = 440.0 * std::exp2((voice.key + semitones - 69.0) / 12.0) / sampleRate;
        for (std::uint32_t frame = begin; frame < end && voice.envelope > 0; ++frame) {
            voice.phase = std::fmod(voice.phase + step, 1.0);
            const double sample =
                std::sin(2.0 * std::numbers::pi * voice.phase) * voice.velocity * voice.envelope;
            outputs[0][frame] += static_cast<float>(sample * gains[0]);
            outputs[1][frame] += static_cast<float>(sample * gains[1]);
            voice.envelope -= voice.isHeld ? 0.0 : decay;
        }
    }
}

} // namespace stand_in
