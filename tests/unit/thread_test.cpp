// These tests run under ThreadSanitizer. A deadlock shows as the test's time limit.

#include "fixtures.h"

#include "clap/load_fence.h"

#include <future>
#include <latch>
#include <span>
#include <thread>

namespace {

using namespace devkit;

// Runs a test's code inside the calls that the module makes to the host.
class ScriptedHost : public Host {
public:
    // Passes on just the first word of the call and runs the script on the calling thread, so a
    // script that waits holds the module inside its host call.
    void onCall(std::initializer_list<std::string_view> words) override { script(*words.begin()); }

    std::function<void(std::string_view)> script = [](std::string_view) {};
};

class Threads : public OnFakePlatform {
protected:
    Threads() {
        engine.takesNotes = false;
        for (const int slot : {1, 2, 3}) {
            engine.params[slot] = {.flags = 1, .name = "slot"};
        }
        EXPECT_TRUE(instance.init());
    }
    // The tests' handlers capture their local variables by reference, and those are gone by now.
    // The instance is destroyed after this body, so the handler has to be cleared first.
    ~Threads() override { engine.during = nullptr; }

    void flushInto(Block& block) { instance.params().flush(instance.plugin, nullptr, &block.output.out); }

    // Members are destroyed in reverse order: the instance goes first, while the host it was given
    // still exists.
    ScriptedHost host;
    Instance instance{clap_entry, host};
};

TEST_F(Threads, ProcessLeavesABusyQueueAndFlushWaitsForIt) {
    std::latch isHeld(1);
    std::latch mayGoOn(1);
    bool isFirst = true;
    // Only the first host call stops here. Without the exchange the later calls would count the
    // latch down below zero.
    host.script = [&](std::string_view) {
        if (std::exchange(isFirst, false)) {
            isHeld.count_down();
            mayGoOn.wait();
        }
    };
    // The edit calls the host, and the script keeps this thread there until mayGoOn is released.
    // Being declared last, the thread is joined before the latches it uses are destroyed.
    const std::jthread editor([&] { engine.edit(1, 2); });
    isHeld.wait();

    Block block(64);
    // The editor is still held, so process() has to return without the edit instead of waiting for
    // it.
    EXPECT_EQ(instance.process(block), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ(describe(block.output), Texts{});
    // The release has to come before the flush. The flush waits for the editor, and this same
    // thread is the one that lets the editor go.
    mayGoOn.count_down();
    flushInto(block);
    EXPECT_EQ(describe(block.output), (Texts{"begin 1", "value 1 2", "end 1"}));
}

TEST_F(Threads, TheEngineMayWaitForItsOwnEditWhileItIsAskedAboutASlot) {
    engine.edit(1, 1);
    bool isFirst = true;
    // The first engine request does not return until another thread has finished its edit. If the
    // module held a lock that the edit needs, both would wait for ever.
    engine.during = [&](std::int32_t, const EngineArguments&) {
        if (std::exchange(isFirst, false)) {
            std::async(std::launch::async, [&] { engine.edit(2, 2); }).get();
        }
    };
    Block block(64);
    instance.process(block);
    // The edit of slot 2 arrives in the middle of the first block, so a second block gives it time
    // to come out.
    instance.process(block);
    EXPECT_EQ(describe(block.output),
              (Texts{"begin 1", "value 1 1", "end 1", "begin 2", "value 2 2", "end 2"}));
}

// Gestures alternate between begin and end, and each slot's values count up without a gap.
void expectOrderly(const EventList& output, std::map<clap_id, double> editCounts) {
    std::optional<clap_id> open;
    std::map<clap_id, double> next;
    for (const Event& event : output.events) {
        if (event.header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN) {
            // The exchange opens the new gesture and yields the one before, which must have been
            // closed.
            ASSERT_FALSE(std::exchange(open, event.gesture.param_id));
        } else if (event.header.type == CLAP_EVENT_PARAM_GESTURE_END) {
            ASSERT_EQ(std::exchange(open, std::nullopt), event.gesture.param_id);
        } else if (event.header.type == CLAP_EVENT_PARAM_VALUE) {
            ASSERT_EQ(open, event.value.param_id);
            // A new map entry starts at 0, so a slot's values have to run 0, 1, 2 and so on. A
            // lost, doubled or reordered edit breaks the run.
            ASSERT_EQ(event.value.value, next[*open]++);
        }
    }
    EXPECT_FALSE(open);
    // After a complete run the next value equals the number of edits, so this also catches edits
    // missing at the end, and values from slots that are not listed.
    EXPECT_EQ(next, editCounts);
}

TEST_F(Threads, AFlushWithoutInputMayOverlapProcess) {
    constexpr int edits = 20000;
    // The module lets one delivery run at a time, so the two threads can share the output.
    Block block(64, {paramValue(0, 1, 0)});
    {
        // The inner scope ends by stopping and joining this thread. The flush after it then runs
        // alone and collects what is still queued.
        const std::jthread audioThread([&](const std::stop_token& stop) {
            while (!stop.stop_requested()) {
                instance.process(block);
            }
        });
        const EventList none;
        for (int i = 0; i < edits; ++i) {
            engine.edit(1, static_cast<float>(i));
            instance.params().flush(instance.plugin, &none.in, &block.output.out);
        }
    }
    flushInto(block);
    expectOrderly(block.output, {{1, edits}});
}

TEST_F(Threads, ALoadDropsTheOlderEditsWhileBlocksRun) {
    constexpr int loads = 200;
    ASSERT_TRUE(instance.start());
    // The threads take turns, but for the empty block, which runs beside the end of the load.
    std::atomic<int> flushed = 0;
    std::atomic<int> loading = 0;
    std::atomic<int> loaded = 0;
    const auto await = [](const std::atomic<int>& counter, int value) {
        while (counter < value) {
            std::this_thread::yield();
        }
    };
    std::vector<std::int32_t> slotsSent;
    engine.during = [&](std::int32_t request, const EngineArguments& a) {
        if (request == ENGINE_LOAD_PRESET) {
            ++loading;
        } else if (request == ENGINE_PROCESS) {
            // Blocks are processed on the audio thread alone, so slotsSent needs no lock. It is
            // read only after that thread is joined.
            const EngineEventList& list = *static_cast<EngineProcessRecord*>(a.p1)->events;
            for (const EngineEvent& event : std::span(list.events, list.count)) {
                slotsSent.push_back(event.keyOrId);
            }
        }
    };
    std::jthread audioThread([&] {
        const EventList older{paramValue(0, 1, 0.9)};
        Block empty(64);
        Block newer(64, {paramValue(0, 2, 0.5)});
        for (int load = 1; load <= loads; ++load) {
            // One round: queue the older edit of slot 1, let the main thread load, run the empty
            // block once the engine is loading, then send slot 2 after the load. The older edit
            // must show up in neither block.
            instance.params().flush(instance.plugin, &older.in, nullptr);
            flushed = load;
            await(loading, load);
            instance.process(empty);
            await(loaded, load);
            instance.process(newer);
        }
    });
    for (int load = 1; load <= loads; ++load) {
        await(flushed, load);
        // This must not become an ASSERT. Leaving the loop early would keep the audio thread
        // spinning in await(), and its join would never end.
        EXPECT_TRUE(instance.loadPreset(0, "com.x/y"));
        loaded = load;
    }
    audioThread.join();
    // One 2 for each of the 200 loads: no slot 1 got through and no newer edit was lost.
    EXPECT_EQ(slotsSent, std::vector(loads, 2));
}

TEST(LoadFence, AFailedLoadRightAfterAGoodOneSavesNoOlderEdit) {
    LoadFence fence;
    const auto list = std::make_unique<EngineEventList>();
    std::atomic<bool> loadsAreDue = false;
    const std::jthread mainThread([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            if (loadsAreDue) {
                // The good load makes the queued edit outdated, and the failed one right behind it
                // must not undo that.
                fence.runLoad([] { return true; });
                fence.runLoad([] { return false; });
                loadsAreDue = false;
            }
        }
    });
    // As many rounds as fit: few of them meet the gap between the two loads.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    do {
        // The edit is in the list before the flag is raised, so it is older than both loads.
        list->events[list->count++].eventType = ENGINE_EVENT_PARAM_VALUE;
        for (loadsAreDue = true; loadsAreDue;) {
            fence.dropOutdated(*list);
        }
        // The last pass of the loop may have looked at the list before the good load finished. The
        // flag is clear now, so this pass is sure to come after both loads.
        fence.dropOutdated(*list);
        ASSERT_EQ(list->count, 0U);
    } while (std::chrono::steady_clock::now() < end);
}

TEST_F(Threads, ACallbackMayRunUntilTheEngineInstanceIsDestroyed) {
    // Destruction has to get as far as destroying the engine instance even when removing the
    // callback throws.
    for (const bool removalThrows : {false, true}) {
        std::optional<Instance> doomed(std::in_place, clap_entry, host);
        ASSERT_TRUE(doomed->init());
        std::latch isInside(1);
        std::latch mayGoOn(1);
        int flushRequests = 0;
        // The first of the edit's host calls waits here until the instance is being destroyed. The
        // other two are made during the destruction.
        host.script = [&](std::string_view) {
            if (++flushRequests == 1) {
                isInside.count_down();
                mayGoOn.wait();
            }
        };
        std::thread editor([&] { engine.edit(1, 2); });
        engine.during = [&](std::int32_t request, const EngineArguments&) {
            if (request == ENGINE_REMOVE_HOST_CALLBACK && removalThrows) {
                throw 1;
            }
            if (request == ENGINE_DESTROY_INSTANCE) {
                mayGoOn.count_down();
                // Joining inside the destroy request ends the callback before the engine instance
                // is gone. It also makes the plain counter fit to read on the main thread.
                editor.join();
            }
        };
        isInside.wait();
        doomed.reset();
        EXPECT_EQ(flushRequests, 3);
        engine.during = nullptr;
        host.script = [](std::string_view) {};
    }
}

TEST_F(Threads, MainAudioAndEngineThreadsWorkTogether) {
    constexpr int activations = 40;
    constexpr int blocksEach = 50;
    std::atomic<int> rescans = 0;
    // Host calls come from several threads, hence the atomic count. The comparison adds 0 or 1.
    host.script = [&](std::string_view call) {
        rescans.fetch_add(call == "rescan", std::memory_order_relaxed);
    };
    // Every block and every value query writes a log line, and every block reports an edit.
    engine.answers = {{ENGINE_PROCESS, -111}, {ENGINE_GET_PARAM_VALUE, -222}};
    // A plain int will do: it is used only in process requests, and each round's audio thread is
    // joined before the next one starts. The values therefore run on across activations.
    int audioEdits = 0;
    engine.during = [&](std::int32_t request, const EngineArguments&) {
        if (request == ENGINE_PROCESS) {
            engine.edit(2, static_cast<float>(audioEdits++));
        }
    };
    // Empties the log, so that the line counts at the end start from here.
    takeLog();

    int engineEdits = 0;
    std::jthread engineThread([&](const std::stop_token& stop) {
        char text[] = "message";
        // Runs until it is told to stop, but for at least 1000 rounds, however fast the main
        // thread gets done.
        for (; !stop.stop_requested() || engineEdits < 1000; ++engineEdits) {
            engine.report(HOST_PARAM_GESTURE_BEGIN, {.i2 = 1 + engineEdits % 3});
            engine.report(HOST_PARAM_CHANGED, {.i2 = 3, .i3 = 1});
            engine.report(engineEdits % 2 == 0 ? HOST_STATE_CHANGED : HOST_PARAM_GESTURE_END, {.i2 = 3});
            engine.edit(1, static_cast<float>(engineEdits));
            engine.report(HOST_VOICE_COUNT_CHANGED, {.i2 = engineEdits % 20});
            engine.report(HOST_LOG_MESSAGE, {.p1 = text});
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });

    Block block(64, {noteOn(0, 60, 1), noteOff(1, 60, 1), playingAt(3)});
    const clap_plugin_t* plugin = instance.plugin;
    for (int round = 0; round < activations; ++round) {
        EXPECT_TRUE(plugin->activate(plugin, 48000, 1, 64));
        // The output list has no lock of its own here. The audio thread uses it first, and the
        // main thread flushes into it only after the join.
        std::jthread audioThread([&] {
            plugin->start_processing(plugin);
            for (int i = 0; i < blocksEach; ++i) {
                instance.process(block);
            }
            plugin->stop_processing(plugin);
            flushInto(block);
        });
        // These queries run beside the audio thread. One pass adds a single -222 line, which makes
        // 40 * 50 = 2000 in all.
        for (int i = 0; i < blocksEach; ++i) {
            clap_voice_info_t voices;
            instance.extension<clap_plugin_voice_info_t>(CLAP_EXT_VOICE_INFO).get(plugin, &voices);
            instance.value(1);
            instance.valueText(1, 0);
            instance.saveState();
        }
        audioThread.join();
        plugin->deactivate(plugin);
        flushInto(block);
    }
    // The engine thread has to end before the last flush, or edits made after it would be missing
    // from the output. The join also makes engineEdits readable here.
    engineThread.request_stop();
    engineThread.join();
    flushInto(block);

    expectOrderly(block.output, {{1, engineEdits}, {2, activations * blocksEach}});
    EXPECT_GT(rescans, 0);
    std::map<std::string, int> lines;
    for (const std::string& line : takeLog()) {
        ++lines[line];
    }
    // Counting the lines leaves their order open, as the threads mix them. Equality also rules out
    // any other line, the engine's "message" included.
    EXPECT_EQ(lines, (std::map<std::string, int>{
                         {"E engine error:-111", activations * blocksEach},
                         {"E engine error:-222", activations * blocksEach},
                         {"I activate()", activations},
                         {"I start_processing()", activations},
                         {"I stop_processing()", activations},
                         {"I deactivate()", activations},
                     }));
}

} // namespace
