#pragma once

#include <cstddef>
#include <cstdint>

// The musical timing of a block, as the engine reads it. Beats are quarter notes.
struct TransportTiming {
    // Stores the block's length and rate, and derives the bar and loop members from the others. False when
    // the transport plays and its values are unusable: `samplesToNextBar`, `beatsPerBlock` and the two
    // "in block" flags then keep their last values.
    bool update(std::uint32_t frames, double rate) noexcept;

    double positionSamples = 0;
    double sampleRate = 0;
    std::uint8_t reserved0[8]{};
    double positionBeats = 0;
    double tempo = 120;
    // The origin of the bar grid. It never moves.
    double barStartBeats = 0;
    double loopStartBeats = 0;
    double loopEndBeats = 0;
    std::int32_t timeSigNumerator = 4;
    std::int32_t timeSigDenominator = 4;
    std::uint8_t reserved1[12]{};
    std::uint8_t isPlaying = 0;
    std::uint8_t isRecording = 0;
    std::uint8_t isLooping = 0;
    std::uint8_t reserved2 = 0;
    // Measured against the end of the first bar, so it stays 1 from there on. The engine may rely on that.
    std::uint8_t barInBlock = 0;
    std::uint8_t loopEndInBlock = 0;
    // The low 16 bits of the frame count.
    std::int16_t blockFrames = 0;
    std::int32_t samplesToNextBar = 0;
    double barLengthBeats = 0;
    double beatsPerBlock = 0;
    std::uint8_t reserved3[16]{};
};
static_assert(sizeof(TransportTiming) == 128);
static_assert(offsetof(TransportTiming, positionSamples) == 0x00);
static_assert(offsetof(TransportTiming, sampleRate) == 0x08);
static_assert(offsetof(TransportTiming, positionBeats) == 0x18);
static_assert(offsetof(TransportTiming, tempo) == 0x20);
static_assert(offsetof(TransportTiming, barStartBeats) == 0x28);
static_assert(offsetof(TransportTiming, loopStartBeats) == 0x30);
static_assert(offsetof(TransportTiming, loopEndBeats) == 0x38);
static_assert(offsetof(TransportTiming, timeSigNumerator) == 0x40);
static_assert(offsetof(TransportTiming, timeSigDenominator) == 0x44);
static_assert(offsetof(TransportTiming, isPlaying) == 0x54);
static_assert(offsetof(TransportTiming, isRecording) == 0x55);
static_assert(offsetof(TransportTiming, isLooping) == 0x56);
static_assert(offsetof(TransportTiming, barInBlock) == 0x58);
static_assert(offsetof(TransportTiming, loopEndInBlock) == 0x59);
static_assert(offsetof(TransportTiming, blockFrames) == 0x5A);
static_assert(offsetof(TransportTiming, samplesToNextBar) == 0x5C);
static_assert(offsetof(TransportTiming, barLengthBeats) == 0x60);
static_assert(offsetof(TransportTiming, beatsPerBlock) == 0x68);
