#include "fixtures.h"

#include <bit>

namespace {

using namespace devkit;
using Words = std::array<std::uint32_t, 8>;
using Ids = std::vector<std::int32_t>;

class Blocks : public WithPlugin {
protected:
    template <typename Field>
    std::vector<Field> sent(Field EngineEvent::* field) const {
        std::vector<Field> values;
        for (const EngineEvent& event : engine.events) {
            values.push_back(event.*field);
        }
        return values;
    }
};

std::uint32_t bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

TEST_F(Blocks, EachKindOfEventHasItsExactBytes) {
    const auto header = [](std::uint16_t type) { return clap_event_header_t{56, 17, 0, type, 0}; };
    const std::pair<Event, Words> cases[] = {
        {{.note = {header(0), 7, 2, -1, 60, 0.5}}, {0x390, 60, bits(0.5F), 0, 0x0002FFFF, 7, 0, 17}},
        {{.note = {header(0), -1, 0, 3, 61, 1.0}}, {0x390, 61, bits(1), 0, 3, 61, 0, 17}},
        {{.note = {header(1), -1, -1, 0, -1, 0.25}}, {0x480, ~0U, bits(0.25F), 0, 0xFFFF0000, ~0U, 0, 17}},
        {{.expression = {header(4), 2, 7, 1, 4, 60, 0.5}}, {0x500, 2, bits(50), 0, 0x00010004, 7, 0, 17}},
        {{.expression = {header(4), 0, 8, 0, 0, 60, 0.5}}, {0x500, 0, bits(0.5F), 0, 0, 8, 0, 17}},
        {{.value = {header(5), 700, this, -1, 1, 2, 60, -3.0}},
         {0x100, 700, bits(-3), 0, 0x00010002, ~0U, 0, 17}},
        {{.modulation = {header(6), 9, this, 5, 0, 1, 60, 0.1}}, {0x200, 9, bits(0.1F), 0, 1, 5, 0, 17}},
        {{.midi = {header(10), 4, {0x90, 0x3C, 0x64}}}, {0, 0, 0, 0x01643C90, 0, 0, 0, 17}},
        {{.midi2 = {header(12), 0xFFFE, {1, 2, 0x7FA00001, 4}}},
         {1, 2, 0x7FA00001, 4, 0xFFFE, 0, 0x7F800000, 17}},
    };
    for (const auto& [event, words] : cases) {
        process({event});
        ASSERT_EQ(engine.events.size(), 1U);
        EXPECT_EQ(std::bit_cast<Words>(engine.events[0]), words) << event.header.type;
    }
}

TEST_F(Blocks, OtherEventsAreIgnored) {
    Block block(64, {noteOff(0, 60, 1)});
    block.input.events[0].header.space_id = 1;
    for (const int type : {2, 3, 7, 8, 11, 13}) {
        block.input.events.emplace_back(noteOn(0, 60)).header.type = static_cast<std::uint16_t>(type);
    }
    instance->process(block);
    EXPECT_EQ(engine.events.size(), 0U);
    EXPECT_EQ(process(), Texts{});
}

TEST_F(Blocks, TheEngineGetsTheHostsChannelsZeroedAndAListThatIsZeroBeyondItsCount) {
    process({noteOn(1, 60), noteOn(2, 61), noteOn(3, 62)});
    Block block(100, {noteOn(4, 63)});
    engine.answers[ENGINE_PROCESS] = -7;
    engine.during = [&](std::int32_t, const EngineArguments&) {
        EXPECT_TRUE(engine.block.outputs[0] == block.left.data() &&
                    engine.block.outputs[1] == block.right.data());
        EXPECT_EQ(block.left, std::vector<float>(100));
        EXPECT_EQ(block.right, std::vector<float>(100));
        for (const EngineEvent& unused : std::span(engine.block.events->events).subspan(1)) {
            ASSERT_EQ(std::bit_cast<Words>(unused), Words{});
        }
    };
    EXPECT_EQ(instance->process(block), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ(engine.block.channelCount, 2);
    EXPECT_EQ(engine.block.frames, 100U);
    EXPECT_EQ(engine.block.events->version, 1U);
    EXPECT_EQ(takeLog(), Texts{"E engine error:-7"});
}

TEST_F(Blocks, WithoutTwoFloatChannelsTheEventsWaitForTheNextBlock) {
    const std::function<void(Block&)> spoilers[] = {
        [](Block& block) { block.record.audio_outputs_count = 0; },
        [](Block& block) { block.port.channel_count = 1; },
        [](Block& block) { block.port.data32 = nullptr; },
        [](Block& block) { block.channels[1] = nullptr; },
    };
    for (const auto& spoil : spoilers) {
        Block block(64, {noteOn(50, 60)});
        spoil(block);
        EXPECT_EQ(instance->process(block), CLAP_PROCESS_CONTINUE);
        EXPECT_EQ(engine.takeCalls(), Texts{});
        process({noteOn(5, 61)});
        EXPECT_EQ(sent(&EngineEvent::keyOrId), (Ids{60, 61}));
        EXPECT_EQ(sent(&EngineEvent::eventTime), (std::vector{0U, 5U}));
        engine.takeCalls();
    }
}

TEST_F(Blocks, ChannelsThatTheEngineCannotUseAreSilencedToo) {
    Block block(64);
    block.port.channel_count = 1;
    instance->process(block);
    EXPECT_EQ(block.left, std::vector<float>(64));

    std::vector<double> precise(64, 1.0);
    double* channel = precise.data();
    block.port.data32 = nullptr;
    block.port.data64 = &channel;
    instance->process(block);
    EXPECT_EQ(precise, std::vector<double>(64));
}

TEST_F(Blocks, ACaughtExceptionNeitherRepeatsANoteNorLosesLaterEdits) {
    int callsUntilThrow = 0;
    engine.during = [&](std::int32_t, const EngineArguments&) {
        if (--callsUntilThrow == 0) {
            throw 1;
        }
    };
    Block block(64, {noteOn(0, 60)});
    callsUntilThrow = 1;
    EXPECT_EQ(instance->process(block), CLAP_PROCESS_ERROR);
    process();
    EXPECT_EQ(engine.events.size(), 0U);

    engine.edit(3, 1);
    callsUntilThrow = 2;
    EXPECT_EQ(flush(), Texts{"begin 3"});
    engine.edit(12, 2);
    EXPECT_EQ(flush(), (Texts{"end 3", "begin 12", "value 12 2", "end 12"}));
}

TEST_F(Blocks, FlushedEventsLeadTheNextBlockAtTimeZero) {
    EXPECT_EQ(flush({paramValue(9000, 3, 0.5), noteOff(70, 60, 4)}), Texts{});
    EXPECT_EQ(engine.takeCalls(), Texts{});
    EXPECT_EQ(process({paramValue(5, 12, 1)}), Texts{"note 4 key 60"});
    EXPECT_EQ(sent(&EngineEvent::keyOrId), (Ids{3, 60, 12}));
    EXPECT_EQ(sent(&EngineEvent::eventTime), (std::vector{0U, 0U, 5U}));
}

TEST_F(Blocks, NotesBeyondTheListAreDroppedButStillEnd) {
    constexpr int noteCount = 10000;
    flush({paramValue(0, 3, 0.5)});
    Block block(64);
    for (int id = noteCount; id > 0; --id) {
        block.input.events.push_back(noteOn(0, 60, id));
    }
    instance->process(block);
    ASSERT_EQ(engine.events.size(), 2048U);
    EXPECT_EQ(engine.events.back().noteId, noteCount - 2046);

    process({noteOff(0, 60)});
    Texts ends;
    for (int id = 1; id <= noteCount; ++id) {
        ends.push_back("note " + std::to_string(id) + " key 60");
    }
    EXPECT_EQ(process(), ends);
}

TEST_F(Blocks, ReleasedNotesEndInTheNextBlockByAscendingId) {
    const struct {
        std::initializer_list<Event> events;
        Texts ends;
    } cases[] = {
        {{noteOn(0, 60, 7), noteOn(0, 60, 9), noteOff(0, 60, 7), noteOff(0, 60)}, {"note 7 key 60"}},
        {{noteOn(0, 60, 7), noteOn(0, 60), noteOn(0, 188, 1), noteOff(0, 60)},
         {"note -1 key 60", "note 7 key 60"}},
        {{noteOff(0, 188)}, {"note 1 key 188"}},
        {{noteOff(0, 1, 70000), noteOff(0, 2, -70000), noteOff(0, 3, 70000)},
         {"note -70000 key 2", "note 70000 key 3"}},
        {{noteOff(0, 1, 0x2000000), noteOff(0, 2, 1), noteOff(0, 3, INT32_MIN), noteOff(0, 4, 0x1000002)},
         {"note -2147483648 key 3", "note 1 key 2", "note 16777218 key 4", "note 33554432 key 1"}},
    };
    for (const auto& [events, ends] : cases) {
        EXPECT_EQ(process(events), Texts{});
        EXPECT_EQ(flush(), Texts{});
        EXPECT_EQ(process(), ends);
    }
}

TEST_F(Blocks, AnExpressionWithoutAnIdGoesToEachNoteOfItsKey) {
    process({noteOn(0, 60, 8), noteOn(0, 61, 5), noteOn(0, 60), noteOn(0, 60, 3)});
    plugin->reset(plugin);
    process({noteExpression(0, 60, -1, 0, 1), noteExpression(0, 62, -1, 0, 1)});
    EXPECT_EQ(sent(&EngineEvent::noteId), (Ids{8, -1, 3}));
}

TEST_F(Blocks, OutputEventsCarryWhatHostsMatchOn) {
    process({noteOff(9, 60, 4)});
    engine.edit(12, 0.5F);
    engine.edit(13, 0.5F);
    Block block(64);
    instance->process(block);
    ASSERT_EQ(describe(block.output), (Texts{"begin 12", "value 12 0.5", "end 12", "note 4 key 60"}))
        << "13 has no description";

    const std::uint32_t sizes[] = {20, 56, 20, 40};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const clap_event_header_t& header = block.output.events[i].header;
        EXPECT_EQ(header.size, sizes[i]);
        EXPECT_EQ(header.time | header.space_id | header.flags, 0U);
    }
    const clap_event_param_value_t& value = block.output.events[1].value;
    EXPECT_EQ(value.cookie, &engine.params[12]);
    EXPECT_EQ((Ids{value.note_id, value.port_index, value.channel, value.key}), Ids(4, -1));
    EXPECT_EQ(block.output.events[3].note.port_index | block.output.events[3].note.channel, 0);
    EXPECT_EQ(block.output.events[3].note.velocity, 0);
    EXPECT_EQ(process(), Texts{});
}

TEST_F(Blocks, AnEditReportedDuringADeliveryWaitsItsTurn) {
    engine.edit(3, 1);
    bool hasReported = false;
    engine.during = [&](std::int32_t, const EngineArguments&) {
        if (!std::exchange(hasReported, true)) {
            engine.edit(12, 2);
            EXPECT_EQ(flush(), Texts{}) << "as from a host that flushes inside request_flush";
            host.takeCalls();
        }
    };
    EXPECT_EQ(flush(), (Texts{"begin 3", "value 3 1", "end 3"}));
    EXPECT_EQ(host.takeCalls(), Texts{"request_flush"}) << "in place of the flush that got nothing";
    EXPECT_EQ(flush(), (Texts{"begin 12", "value 12 2", "end 12"}));
    EXPECT_EQ(host.takeCalls(), Texts{});
}

} // namespace
