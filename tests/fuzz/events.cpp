// Event lists and transports, checked against a plain model of the note rules.

#include "fuzzing.h"

#include <map>

namespace {

using devkit::Event;

// Holds the sounding note ids per key in the order of their note-ons. Because ended is a map by
// id, an id that ends twice before it is taken counts once, with the key of its last end, and the
// ends come out in ascending id order.
class Model {
public:
    void take(const Event& event) {
        if (event.header.space_id != CLAP_CORE_EVENT_SPACE_ID) {
            return;
        }
        const clap_event_note_t& note = event.note;
        if (event.header.type == CLAP_EVENT_NOTE_ON) {
            active[note.key].push_back(note.note_id);
        } else if (event.header.type == CLAP_EVENT_NOTE_OFF) {
            // A note-off with an id ends that id even if no note-on brought it, and still makes
            // the model forget the key's other notes. With ids 1 and 2 on key 60, an off for id 1
            // puts just 1 into ended, and a later off with id -1 on key 60 ends nothing.
            for (const std::int32_t id : meant(note.key, note.note_id)) {
                ended[id] = note.key;
            }
            // This must follow the loop, as meant() reads the same list.
            active.erase(note.key);
        } else if (event.header.type == CLAP_EVENT_NOTE_EXPRESSION) {
            const auto ids = meant(event.expression.key, event.expression.note_id);
            expressed.insert(expressed.end(), ids.begin(), ids.end());
        }
    }

    std::map<std::int32_t, std::int16_t> ended;
    std::vector<std::int32_t> expressed;

private:
    // Id -1 stands for the notes of the key, and another id for itself, whatever the key. The key
    // is looked up as it is, so key -1 is no wildcard here. An unknown key gets an empty list.
    std::vector<std::int32_t> meant(std::int16_t key, std::int32_t id) {
        return id != -1 ? std::vector{id} : active[key];
    }

    std::map<std::int16_t, std::vector<std::int32_t>> active;
};

// Either any bits, or a note event from so few keys and ids that they meet.
Event consumeEvent(FuzzedDataProvider& input) {
    // 188 is 60 + 128, so the two would meet if a key were cut to seven bits.
    const int key = input.PickValueInArray({60, 61, 188, -1, -32768});
    const std::int32_t id =
        input.ConsumeBool() ? input.ConsumeIntegralInRange(-1, 2) : input.ConsumeIntegral<std::int32_t>();
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return devkit::noteOn(0, key, id);
    case 1:
        return devkit::noteOff(0, key, id);
    case 2:
        return devkit::noteExpression(0, key, id, CLAP_NOTE_EXPRESSION_TUNING, 1);
    default:
        auto event = consumeBits<Event>(input);
        event.header.space_id = input.ConsumeIntegralInRange<std::uint16_t>(0, 1);
        // Leaves types 0 to 13, so that random events often hit the types that the model reads.
        event.header.type %= 14;
        return event;
    }
}

// Compares length and order too: the ends must come by ascending note id, without extras.
void checkNoteEnds(const devkit::EventList& output, const std::map<std::int32_t, std::int16_t>& expected) {
    REQUIRE(std::ranges::equal(output.events, expected, [](const Event& event, const auto& entry) {
        return event.note.note_id == entry.first && event.note.key == entry.second;
    }));
}

void checkWhatTheEngineGot(const std::vector<std::int32_t>& expressed) {
    const fake::Engine& engine = fake::engine();
    std::vector<std::int32_t> ids;
    for (const EngineEvent& event : engine.events) {
        if (event.eventType == ENGINE_EVENT_NOTE_EXPRESSION && event.midi2Marker == 0) {
            ids.push_back(event.noteId);
        }
    }
    // A full list may have had no room for some expressions, so the ids are compared just below
    // capacity.
    REQUIRE(engine.events.size() == EngineEventList::capacity || ids == expressed);
    REQUIRE(engine.timing.samplesToNextBar >= 0);
}

} // namespace

void fuzz(FuzzedDataProvider& input) {
    const Plugin plugin;
    const devkit::Instance& instance = plugin.instance;
    if (input.ConsumeBool()) {
        instance.plugin->deactivate(instance.plugin);
        instance.plugin->activate(instance.plugin, consumeBits<double>(input), 0,
                                  input.ConsumeIntegral<std::uint32_t>());
    }

    Model model;
    for (int round = 0; round < 8 && input.remaining_bytes() > 0; ++round) {
        devkit::Block block(input.ConsumeIntegralInRange(1U, 64U));
        const bool isFlush = input.ConsumeBool();
        // Ends are due one process call late: what round 1 ends is expected in the output of the
        // next round that processes. A flush must output none, and leaves the pending ones in the
        // model, where its own note-offs join them.
        const auto endedBefore = isFlush ? decltype(model.ended){} : std::exchange(model.ended, {});
        for (int count = input.ConsumeIntegralInRange(0, 40); count > 0; --count) {
            model.take(block.input.events.emplace_back(consumeEvent(input)));
        }
        if (isFlush) {
            instance.params().flush(instance.plugin, &block.input.in, &block.output.out);
        } else {
            // Declared in this scope so that the pointer in the block stays valid through
            // process().
            const auto transport = consumeBits<clap_event_transport_t>(input);
            block.record.transport = input.ConsumeBool() ? &transport : nullptr;
            REQUIRE(instance.process(block) == CLAP_PROCESS_CONTINUE);
            // Expressions from flushes since the last process call are still in the model, so they
            // are expected here too.
            checkWhatTheEngineGot(std::exchange(model.expressed, {}));
        }
        checkNoteEnds(block.output, endedBefore);
    }
}
