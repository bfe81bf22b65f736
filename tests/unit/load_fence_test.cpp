#include "fixtures.h"

#include <bit>
#include <span>

namespace {

using namespace devkit;
using Ids = std::vector<std::int32_t>;

// Each test runs with states and with presets. Keys are 60 and up, and slots below that.
class WaitingEdits : public WithPlugin, public testing::WithParamInterface<std::int32_t> {
protected:
    WaitingEdits() {
        engine.during = [this](std::int32_t request, const EngineArguments&) {
            if (request == GetParam() && duringLoad) {
                duringLoad();
            } else if (request == ENGINE_PROCESS) {
                const EngineEventList& list = *engine.block.events;
                for (const EngineEvent& unused : std::span(list.events).subspan(list.count)) {
                    using Words = std::array<std::uint32_t, 8>;
                    ASSERT_EQ(std::bit_cast<Words>(unused), Words{});
                }
            }
        };
    }

    void load(bool succeeds, std::function<void()> meanwhile = nullptr) {
        duringLoad = std::move(meanwhile);
        engine.answers[GetParam()] = succeeds ? 0 : -1;
        EXPECT_EQ(GetParam() == ENGINE_SET_STATE ? instance->loadState("state")
                                                 : instance->loadPreset(0, "com.x/y"),
                  succeeds);
    }

    // The keys and slots that the engine gets with the next block.
    Ids nextBlock(std::initializer_list<Event> events = {}) {
        process(events);
        Ids ids;
        for (const EngineEvent& event : engine.events) {
            ids.push_back(event.keyOrId);
        }
        return ids;
    }

    static Event edit(clap_id slot) { return paramValue(0, slot, 0.9); }

private:
    std::function<void()> duringLoad;
};

INSTANTIATE_TEST_SUITE_P(Loads, WaitingEdits,
                         testing::Values<std::int32_t>(ENGINE_SET_STATE, ENGINE_LOAD_PRESET));

TEST_P(WaitingEdits, AreDroppedByALoadThatSucceedsAndEverythingElseKeepsItsOrder) {
    Event modulation = edit(4);
    modulation.header.type = CLAP_EVENT_PARAM_MOD;
    const Event midi2{.midi2 = {{32, 0, 0, CLAP_EVENT_MIDI2, 0}, 0, {ENGINE_EVENT_PARAM_VALUE, 5, 0, 0}}};
    for (const bool isActive : {false, true}) {
        ASSERT_TRUE(!isActive || instance->start());
        for (const bool succeeds : {true, false}) {
            flush({edit(1), noteOn(0, 60), edit(2), modulation, midi2, noteOff(0, 61), edit(3)});
            load(succeeds);
            EXPECT_EQ(nextBlock(), (succeeds ? Ids{60, 4, 5, 61} : Ids{1, 60, 2, 4, 5, 61, 3}));
        }
    }
}

TEST_P(WaitingEdits, MakeRoomForThoseAfterTheLoad) {
    EventList full;
    full.events.assign(2048, edit(1));
    instance->params().flush(plugin, &full.in, nullptr);
    load(true);
    flush({edit(2)});
    EXPECT_EQ(nextBlock({edit(3)}), (Ids{2, 3}));
}

TEST_P(WaitingEdits, GoByTheLastLoadThatSucceeded) {
    flush({edit(1)});
    load(true);
    load(false);
    EXPECT_EQ(nextBlock(), Ids{});

    load(true, [&] { flush({edit(1)}); });
    flush({edit(2)});
    load(false, [&] { flush({edit(3)}); });
    EXPECT_EQ(nextBlock(), (Ids{1, 2, 3}));

    load(false, [&] { flush({edit(1)}); });
    load(true, [&] { flush({edit(2)}); });
    EXPECT_EQ(nextBlock(), Ids{2});
}

TEST_P(WaitingEdits, StayOutOfTheBlocksDuringALoadUntilItsOutcomeIsKnown) {
    for (const bool succeeds : {true, false}) {
        Event forOneNote = edit(3);
        forOneNote.value.note_id = 7;
        flush({edit(1), edit(1), noteOn(0, 60), edit(2), edit(3)});
        load(succeeds, [&] {
            EXPECT_EQ(nextBlock({edit(4), forOneNote}), (Ids{60, 4, 3}));
            EXPECT_EQ(nextBlock({edit(2)}), Ids{2}) << "which replaces the older edit of that slot";
            flush({edit(5)});
        });
        EXPECT_EQ(nextBlock({edit(6)}), (succeeds ? Ids{5, 6} : Ids{1, 3, 5, 6}));
    }
}

} // namespace
