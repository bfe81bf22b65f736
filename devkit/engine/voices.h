#pragma once

#include "parameters.h"

#include <array>
#include <cstdint>

namespace stand_in {

// Eight sine voices. A ninth note takes the place of the oldest.
class Voices {
public:
    void start(std::int32_t key, std::int32_t noteId, float velocity);
    void stop(std::int32_t key, std::int32_t noteId);
    void silence() { voices = {}; }

    // Writes the frames from `begin` up to `end` of both channels.
    void render(const Values& values, double sampleRate, float* const* outputs, std::uint32_t begin,
                std::uint32_t end);

private:
    struct Voice {
        std::int32_t key = 0;
        std::int32_t noteId = 0;
        std::uint64_t startOrder = 0;
        double velocity = 0;
        double phase = 0;
        // 1 while the note is held, then falling to 0.
        double envelope = 0;
        bool isHeld = false;
    };

    std::array<Voice, 8> voices;
    std::uint64_t started = 0;
};

} // namespace stand_in
