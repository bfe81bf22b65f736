/*
 * Checks the timing record that the engine receives, as worked out from the host's transport. Each
 * test hands a transport to play() or sends it as an event, then reads the record from the fake
 * engine. The instance lives through a whole test, so a block can show values left by the block
 * before, and the order of steps and table rows matters. At 48000 frames a second and 120 beats a
 * minute, one beat is 24000 frames, and most expected numbers follow from that.
 */
#include "fixtures.h"

#include <cstring>

namespace {

class Transport : public WithPlugin {
protected:
    Transport() { instance->start(48000); }

    // What the engine sees in a block with this transport.
    const TransportTiming& play(const clap_event_transport_t& transport, std::uint32_t frames = 512) {
        devkit::Block block(frames);
        block.record.transport = &transport;
        instance->process(block);
        // This refers to the engine's own record, which the next block overwrites. Copy a value
        // that has to outlast another play().
        return engine.timing;
    }

    static clap_event_transport_t at(double beats, bool isPlaying = true) {
        clap_event_transport_t transport = devkit::playingAt(beats).transport;
        // Clears the playing bit alone and leaves the other flags as they are.
        transport.flags &= isPlaying ? ~0U : ~std::uint32_t{CLAP_TRANSPORT_IS_PLAYING};
        return transport;
    }
};

TEST_F(Transport, StartsStoppedAt120InCommonTime) {
    process();
    // The fields not named here are zero, and the byte comparison checks them too. beatsPerBlock
    // is 256 * 120 / (60 * 44100), about 0.01161.
    const TransportTiming expected{.sampleRate = 44100,
                                   .tempo = 120,
                                   .timeSigNumerator = 4,
                                   .timeSigDenominator = 4,
                                   .barInBlock = 1,
                                   .blockFrames = 256,
                                   .barLengthBeats = 4,
                                   .beatsPerBlock = 0.011609977324263039};
    EXPECT_EQ(std::memcmp(&engine.timing, &expected, sizeof(expected)), 0);
}

TEST_F(Transport, EachFlagBringsItsOwnFieldsAndTheOthersKeepTheirValues) {
    // All fields are filled in from the start, so one that is taken over without its flag shows up
    // in an earlier step. A bar of 7/8 is 7 * 4 / 8 = 3.5 beats, and 144000 samples are 3 seconds.
    clap_event_transport_t transport = at(6);
    transport.tempo = 90;
    transport.tsig_num = 7;
    transport.tsig_denom = 8;
    transport.loop_start_beats = 5 * CLAP_BEATTIME_FACTOR;
    transport.loop_end_beats = 9 * CLAP_BEATTIME_FACTOR;
    // Tempo, beats, samples, bar length, loop start and end; then playing, recording and looping.
    const std::pair<std::uint32_t, std::vector<double>> steps[] = {
        {CLAP_TRANSPORT_HAS_TEMPO, {90, 0, 0, 4, 0, 0, 0, 0, 0}},
        {CLAP_TRANSPORT_HAS_BEATS_TIMELINE, {90, 6, 0, 4, 0, 0, 0, 0, 0}},
        {CLAP_TRANSPORT_HAS_SECONDS_TIMELINE, {90, 6, 144000, 4, 0, 0, 0, 0, 0}},
        {CLAP_TRANSPORT_HAS_TIME_SIGNATURE, {90, 6, 144000, 3.5, 0, 0, 0, 0, 0}},
        {CLAP_TRANSPORT_IS_PLAYING, {90, 6, 144000, 3.5, 0, 0, 1, 0, 0}},
        {CLAP_TRANSPORT_IS_RECORDING, {90, 6, 144000, 3.5, 0, 0, 0, 1, 0}},
        {CLAP_TRANSPORT_IS_LOOP_ACTIVE, {90, 6, 144000, 3.5, 5, 9, 0, 0, 1}},
        {0, {90, 6, 144000, 3.5, 5, 9, 0, 0, 0}},
    };
    for (const auto& [flags, expected] : steps) {
        transport.flags = flags;
        // The last step sends an all-zero transport: the playing flags drop, but tempo, positions
        // and loop points have to stay.
        const TransportTiming& t = play(flags != 0 ? transport : clap_event_transport_t{});
        std::vector fields{t.tempo,          t.positionBeats,  t.positionSamples,
                           t.barLengthBeats, t.loopStartBeats, t.loopEndBeats};
        fields.insert(fields.end(), {1.0 * t.isPlaying, 1.0 * t.isRecording, 1.0 * t.isLooping});
        EXPECT_EQ(fields, expected) << flags;
    }
}

TEST_F(Transport, CountsTheSamplesToTheNextBar) {
    // At beat 2.5 the next bar is 1.5 * 24000 = 36000 frames away. At 3.998046875 it is 46.875,
    // cut to 46. Past the first bar barInBlock is 1 in these rows even when the next bar lies
    // beyond the 512 frames, as at beat 9. A tempo of 0.001 would need 8640000000 frames, more
    // than 32 bits hold, and gives 0.
    const struct {
        double beats;
        std::int32_t samples;
        std::uint8_t barInBlock;
        std::uint16_t numerator = 4;
        std::uint16_t denominator = 4;
        double tempo = 120;
    } cases[] = {
        {0, 0, 1},
        {2.5, 36000, 0},
        {3.984375, 375, 1},
        {3.998046875, 46, 1},
        {4, 0, 1},
        {8, 0, 1},
        {9, 72000, 1},
        {4'000'000'001, 72000, 1},
        {-1, 24000, 0},
        {-8, 96000, 0},
        {7.5, 36000, 1, 6, 8},
        {1, 72000, 1, 0, 4},
        {9, 72000, 1, 0, 8},
        {20, 0, 1, 1, 3},
        {5, 0, 1, 4, 0},
        {1, 0, 0, 4, 0},
        {1, 0, 0, 0, 0},
        {1, 0, 0, 4, 4, 0.001},
        {1, 0, 0, 4, 4, -120},
    };
    for (const auto& row : cases) {
        clap_event_transport_t transport = at(row.beats, false);
        transport.tsig_num = row.numerator;
        transport.tsig_denom = row.denominator;
        transport.tempo = row.tempo;
        const TransportTiming& t = play(transport);
        EXPECT_EQ(t.samplesToNextBar, row.samples) << "row " << &row - cases;
        EXPECT_EQ(t.barInBlock, row.barInBlock) << "row " << &row - cases;
    }
}

TEST_F(Transport, AnUnusableOneKeepsTheDerivedValuesWhilePlaying) {
    std::vector spoiled{at(1), at(1), at(1), at(-1)};
    spoiled[0].tempo = 0;
    spoiled[1].tsig_num = 0;
    spoiled[2].tsig_denom = 0;
    for (const clap_event_transport_t& transport : spoiled) {
        // The good block sets 36000 first. A usable transport at beat 1 would give 72000, so
        // finding 36000 afterwards proves that the old value was kept. Only blockFrames follows
        // the new block.
        const double beatsPerBlock = play(at(2.5)).beatsPerBlock;
        const TransportTiming& t = play(transport, 64);
        EXPECT_EQ(t.samplesToNextBar, 36000);
        EXPECT_EQ(t.beatsPerBlock, beatsPerBlock);
        EXPECT_EQ(t.blockFrames, 64);
    }
    instance->stop();
    // A sample rate of 0 leaves nothing to calculate with, so the old distance stays here as well.
    instance->start(0);
    EXPECT_EQ(play(at(1)).samplesToNextBar, 36000);
}

TEST_F(Transport, LoopIsTestedOnlyWhilePlayingInTheFirstBar) {
    const struct {
        double beats;
        bool isPlaying;
        double start, end;
        int isLooping, loopEndInBlock;
    } cases[] = {
        {1.5, true, 1, 3, 1, 0},
        {1, true, 1, 3, 1, 1},
        {2.99, true, 1, 3, 1, 1},
        {2, true, 2.015625, 2, 0, 0},
        {3.5, true, 1, 3, 0, 0},
        {0.5, true, 1, 3, 0, 0},
        {0.99, true, 1, 3, 1, 0},
        // A negative loop point ends the update, so the flag is that of the row before.
        {2, true, -1, 1, 1, 0},
        {2, true, 1, -1, 1, 0},
        {4, true, 1, 3, 0, 0},
        {5, true, 1, 3, 1, 1},
        {3.5, false, 1, 3, 1, 1},
    };
    // A block of 512 frames is about 0.0213 beats. From 0.99 it reaches past the loop start at 1,
    // and from 2.99 past the loop end at 3, while from 0.5 it reaches neither. The rows share one
    // instance, so moving a row can change what the next one expects.
    for (const auto& row : cases) {
        clap_event_transport_t transport = at(row.beats, row.isPlaying);
        transport.flags |= CLAP_TRANSPORT_IS_LOOP_ACTIVE;
        // Borrows at() to turn beats into the fixed-point form of the loop fields.
        transport.loop_start_beats = at(row.start).song_pos_beats;
        transport.loop_end_beats = at(row.end).song_pos_beats;
        const TransportTiming& t = play(transport);
        EXPECT_EQ(t.isLooping, row.isLooping) << "row " << &row - cases;
        EXPECT_EQ(t.loopEndInBlock, row.loopEndInBlock) << "row " << &row - cases;
    }
}

TEST_F(Transport, ALineOnTheEdgeOfABlockIsNotInsideIt) {
    // 24000 frames are exactly one beat.
    EXPECT_EQ(play(at(3), 24000).beatsPerBlock, 1);
    EXPECT_EQ(engine.timing.barInBlock, 0);
    // From beat 3, 24000 frames end exactly on the bar line at 4. One more frame crosses it.
    EXPECT_EQ(play(at(3), 24001).barInBlock, 1);

    clap_event_transport_t looping = at(2);
    looping.flags |= CLAP_TRANSPORT_IS_LOOP_ACTIVE;
    looping.loop_end_beats = 3 * CLAP_BEATTIME_FACTOR;
    EXPECT_EQ(play(looping, 24000).loopEndInBlock, 0);
    EXPECT_EQ(play(looping, 24001).loopEndInBlock, 1);
}

TEST_F(Transport, ALongBlockCoversItsTrueNumberOfBeats) {
    // blockFrames keeps the low 16 bits as a signed number: 40000 - 65536 = -25536. The beats come
    // from the full count, so 40000 frames still reach from 2.5 past the bar at 4.
    for (const auto& [frames, low16Bits] : {std::pair{40000U, -25536}, {65536U, 0}}) {
        const TransportTiming& t = play(at(2.5), frames);
        EXPECT_EQ(t.blockFrames, low16Bits);
        EXPECT_DOUBLE_EQ(t.beatsPerBlock, frames / 24000.0);
        EXPECT_EQ(t.barInBlock, 1);
    }
}

TEST_F(Transport, TheLastEventWinsAndAFlushedOneHasNoFrames) {
    const clap_event_transport_t transport = at(1);
    // The block's own transport says beat 1 and its events say 2, then 3. The position comes from
    // the last event, the frame count still from the block.
    devkit::Block block(64, {devkit::playingAt(2), devkit::playingAt(3)});
    block.record.transport = &transport;
    instance->process(block);
    EXPECT_EQ(engine.timing.positionBeats, 3);
    EXPECT_EQ(engine.timing.blockFrames, 64);

    // A flush has no block length. The next process() shows the engine the flushed position
    // together with 0 frames.
    flush({devkit::playingAt(5)});
    process();
    EXPECT_EQ(engine.timing.positionBeats, 5);
    EXPECT_EQ(engine.timing.blockFrames, 0);
}

} // namespace
