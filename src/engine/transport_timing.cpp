#include "engine/transport_timing.h"

#include <algorithm>

// Every test here is written so that a NaN fails it.

namespace {

// Checks a playing transport, and switches off a loop that cannot be followed.
bool validate(TransportTiming& t) noexcept {
    if (t.sampleRate <= 0 || t.tempo <= 0 || t.timeSigNumerator < 1 || t.timeSigDenominator < 1 ||
        t.barStartBeats > t.positionBeats) {
        return false;
    }
    if (t.isLooping == 0 || t.positionBeats > t.barStartBeats + t.barLengthBeats) {
        return true;
    }
    if (t.loopEndBeats < 0 || t.loopStartBeats < 0) {
        return false;
    }
    // `beatsPerBlock` is still that of the block before.
    if (t.loopStartBeats > t.loopEndBeats || t.positionBeats > t.loopEndBeats ||
        t.loopStartBeats > t.positionBeats + t.beatsPerBlock) {
        t.isLooping = 0;
    }
    return true;
}

// A position on a bar line gives 0 from the grid's origin on, and a whole bar before it.
double beatsToNextBar(const TransportTiming& t, double bar) noexcept {
    if (t.positionBeats == t.barStartBeats) {
        return 0;
    }
    const double distance = (t.barStartBeats + bar) - t.positionBeats;
    if (distance < 0 || distance > bar) {
        // In units that make a bar a whole number, so that a bar line is met exactly, in thirds too. CLAP's
        // positions and time signatures keep the count of bars below 2^47.
        const double unitsInBeat = t.timeSigNumerator > 0 ? t.timeSigDenominator : 1;
        const double unitsInBar = 4.0 * std::max(t.timeSigNumerator, 1);
        const double units = (t.barStartBeats - t.positionBeats) * unitsInBeat;
        const double rest =
            units - static_cast<double>(static_cast<std::int64_t>(units / unitsInBar)) * unitsInBar;
        return (rest < 0 || (rest == 0 && distance > 0) ? rest + unitsInBar : rest) / unitsInBeat;
    }
    return distance;
}

} // namespace

bool TransportTiming::update(std::uint32_t frames, double rate) noexcept {
    const double signatureBeats = timeSigNumerator * 4.0 / timeSigDenominator;
    barLengthBeats = timeSigDenominator < 1 ? 4.0 : signatureBeats;
    sampleRate = rate;
    blockFrames = static_cast<std::int16_t>(frames);
    if (isPlaying != 0 && !validate(*this)) {
        return false;
    }

    const double samples =
        beatsToNextBar(*this, signatureBeats <= 0 ? 4.0 : signatureBeats) * rate / (tempo / 60.0);
    samplesToNextBar = samples >= 0 && samples < 0x1p31 ? static_cast<std::int32_t>(samples) : 0;
    beatsPerBlock = tempo * (1.0 / 60.0) / rate * frames;

    const double blockEnd = positionBeats + beatsPerBlock;
    barInBlock = positionBeats == barStartBeats || blockEnd > barStartBeats + barLengthBeats;
    loopEndInBlock = isLooping != 0 && (positionBeats == loopStartBeats || blockEnd > loopEndBeats);
    return true;
}
