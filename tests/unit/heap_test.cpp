// These tests replace the global allocation functions, so they are a program of their own.

#include "fixtures.h"

#include "host/streams.h"

#include <malloc.h>

namespace {

// Watches the module's own allocations while it exists.
struct HeapWatch {
    // The default -1 matches no count, so such a watch only counts. With 2, the third allocation
    // throws and the others pass. Only one watch can be current at a time, as a second would
    // replace the first.
    explicit HeapWatch(long allocationToFail = -1) : failing(allocationToFail) { current = this; }
    ~HeapWatch() { current = nullptr; }

    // While fake::Outside::now() holds there is no active watch, so those allocations are neither
    // counted nor failed.
    static HeapWatch* active() { return fake::Outside::now() ? nullptr : current; }
    // Indices start at 0: after 50 allocations a watch set to 50 has not failed any, as 50 > 50 is
    // false.
    bool hasFailed() const { return allocations > failing; }

    static inline HeapWatch* current = nullptr;
    const long failing;
    long allocations = 0;
    long releases = 0;
    std::size_t bytes = 0;
};

} // namespace

void* operator new(std::size_t size, std::align_val_t alignment) {
    HeapWatch* watch = HeapWatch::active();
    // The count moves on even for the allocation that throws, so a retry by the module succeeds.
    if (watch != nullptr && watch->allocations++ == watch->failing) {
        throw std::bad_alloc();
    }
    if (watch != nullptr) {
        watch->bytes += size;
    }
    // Memory from memalign may go to free, which lets all the delete forms below share one path.
    return memalign(static_cast<std::size_t>(alignment), size);
}

// Forwards, so that an allocation is counted once. The array forms keep their default versions,
// which call these replacements.
void* operator new(std::size_t size) {
    return operator new(size, std::align_val_t{alignof(std::max_align_t)});
}

// Passes the watch by, but takes its memory from malloc, so the same delete can release it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}

void operator delete(void* memory) noexcept {
    if (HeapWatch* watch = HeapWatch::active()) {
        ++watch->releases;
    }
    std::free(memory);
}

// The sized forms forward too, or their releases would escape the count.
void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    operator delete(memory);
}

namespace {

using namespace devkit;
using Heap = OnFakePlatform;

TEST_F(Heap, IsNotCalledInProcessOrFlushFromTheFirstBlockOn) {
    Host host;
    Instance instance(clap_entry, host);
    ASSERT_TRUE(instance.init() && instance.start());
    engine.params[3] = {};
    // A failing engine that talks from inside the block takes the module down its longest paths.
    engine.answers[ENGINE_PROCESS] = -1;
    engine.during = [&](std::int32_t request, const EngineArguments&) {
        if (request == ENGINE_PROCESS) {
            char text[] = "a message that is too long for a string's own storage";
            engine.report(HOST_LOG_MESSAGE, {.p1 = text, .p2 = text});
            engine.report(HOST_STATE_CHANGED);
            // Three events each, which all but fills the 1024 places.
            for (int i = 0; i < 341; ++i) {
                engine.edit(3, 1);
            }
        }
    };

    Block starts(64);
    Block releases(64);
    // The 2048 notes stack 16 deep on each of 128 keys. Even releases name just the key, odd ones
    // also the note's id: i = 1 releases key 1 with id 4999.
    for (int i = 0; i < 2048; ++i) {
        starts.input.events.push_back(noteOn(0, i % 128, 5000 - i));
        releases.input.events.push_back(i % 2 == 0 ? noteOff(0, i % 128) : noteOff(0, i % 128, 5000 - i));
    }
    starts.input.events.push_back(noteExpression(0, 60, -1, 0, 1));
    starts.input.events.push_back(playingAt(9));
    // The expected total below is 10234 events, so neither output list has to grow while the watch
    // counts.
    starts.output.events.reserve(20000);
    releases.output.events.reserve(20000);

    // Everything the test needs exists by now; from here on a single allocation or release fails
    // it.
    const HeapWatch watch;
    for (int round = 0; round < 3; ++round) {
        instance.process(starts);
        instance.process(releases);
        // Flushes pile up releases without a block that reports them.
        for (int i = 0; i < 4; ++i) {
            instance.params().flush(instance.plugin, &starts.input.in, &starts.output.out);
            instance.params().flush(instance.plugin, &releases.input.in, &releases.output.out);
        }
    }
    EXPECT_EQ(watch.allocations + watch.releases, 0);
    // Each of the six process calls makes 341 edits of three events, hence 6 * 1023 = 6138. The
    // other 4096 do not come from edits.
    EXPECT_EQ(starts.output.events.size() + releases.output.events.size(), 6 * 1023 + 2 * 2048U);
}

TEST_F(Heap, IsNotCalledToHoldBackOrDropTheEditsBeforeALoad) {
    Host host;
    Instance instance(clap_entry, host);
    ASSERT_TRUE(instance.init() && instance.start());
    EventList edits;
    edits.events.assign(2048, paramValue(0, 3, 1));
    // These edits belong to the time before the load, so the engine must not get them after the
    // state has replaced what they changed.
    instance.params().flush(instance.plugin, &edits.in, nullptr);

    Block block(64);
    const auto expectAnEmptyBlockWithoutHeap = [&] {
        // The watch lives only inside the lambda, so the load around it may allocate freely.
        const HeapWatch watch;
        instance.process(block);
        EXPECT_EQ(watch.allocations + watch.releases, 0);
        EXPECT_EQ(engine.events.size(), 0U);
    };
    // Processing a block from inside ENGINE_SET_STATE stands for an audio thread that runs during
    // the load. The edits are held back in that block and dropped by the one after the load.
    engine.during = [&](std::int32_t request, const EngineArguments&) {
        if (request == ENGINE_SET_STATE) {
            expectAnEmptyBlockWithoutHeap();
        }
    };
    ASSERT_TRUE(instance.loadState("state"));
    expectAnEmptyBlockWithoutHeap();
}

TEST_F(Heap, HoldsAtMost512KiBForAnInstance) {
    Host host;
    const HeapWatch watch;
    Instance instance(clap_entry, host);
    ASSERT_TRUE(instance.init() && instance.start());
    instance.params().count(instance.plugin);
    // Guards the test itself: a watch that saw nothing would meet the upper limit too. Releases
    // are not subtracted from the bytes, so the sum is never below what the instance holds.
    EXPECT_GT(watch.bytes, sizeof(EngineEventList));
    EXPECT_LE(watch.bytes, 512 * 1024U);
}

// Ignores what the indexer is told, so that no record of it has to be allocated under the watch.
class QuietIndexer : public Indexer {
public:
    using Indexer::Indexer;
    void onCall(std::initializer_list<std::string_view>) override {}
};

// Everything a host does with the module, whatever the answers. All that the host needs is made beforehand,
// so that each allocation in live() is the module's.
class WholeLife {
public:
    WholeLife() {
        fake::Engine& engine = fake::engine();
        engine.takesNotes = false;
        engine.params[3] = {
            .valueType = 3, .flags = 1, .name = "list", .itemNames = "a name of some length|b"};
        engine.params[900] = engine.params[3];
        engine.stateBytes = "state";
        engine.stateSize = 5;
        fake::system().files[preset].bytes = R"(Author value="somebody with a long name")";
        fake::system().files[fake::logPath].bytes += "left unclean";
        // Thousands of notes on one key followed by one release without an id make the module's
        // note handling work on a long list.
        for (int id = 0; id < 5000; ++id) {
            block.input.events.push_back(noteOn(0, 60, id));
        }
        block.input.events.push_back(noteOff(0, 60));
        block.output.events.reserve(20000);
    }

    // Unwinding destroys whatever was built before a failure, so the caller can check for leaks
    // whichever way this ends.
    void live() {
        try {
            Instance instance(clap_entry, host);
            use(instance);
            const QuietIndexer indexer(clap_entry);
            indexer.init();
            indexer.describe(preset.c_str());
        } catch (const std::runtime_error&) {
            // A factory answered null.
        }
    }

    // Call it once the watch is gone, since building the texts allocates.
    void expectEveryGestureEnded() const {
        const Texts heard = describe(block.output);
        EXPECT_EQ(std::ranges::count(heard, "begin 3"), std::ranges::count(heard, "end 3"));
    }

private:
    void use(Instance& instance) {
        const clap_plugin_t* plugin = instance.plugin;
        // Only the engine's own reports need a successful init. The calls after this block are
        // made regardless, as a host might make them.
        if (instance.init()) {
            // 400 edits of three events are 1200, more than the queue's 1024 places, so its growth
            // is among the allocations that may fail.
            for (int i = 0; i < 400; ++i) {
                fake::engine().edit(3, 1);
            }
            fake::engine().report(HOST_LOG_MESSAGE, {.p1 = longText.data()});
        }
        instance.params().count(plugin);
        // The first count may hit the failing allocation. The engine describes two parameters, 3
        // and 900, so a count of 1 would mean that a broken-off list was taken for complete.
        EXPECT_NE(instance.params().count(plugin), 1U) << "half a list was kept";
        instance.valueText(3, 1);
        instance.start();
        instance.process(block);
        instance.params().flush(plugin, nullptr, &block.output.out);
        instance.saveState();
        instance.state().load(plugin, &state.in);
        instance.loadPreset(0, preset.c_str());
        const clap_window_t window{};
        instance.gui().set_parent(plugin, &window);
        instance.gui().destroy(plugin);
    }

    const std::string preset = fake::presetsFolder + "/Pads/A long preset name.veluntax";
    std::string longText = std::string(5000, 'x');
    Host host;
    Block block{64};
    MemoryStream state{std::string(600000, 's')};
};

// LeakSanitizer finds what a failure leaves allocated.
TEST_F(Heap, AnyAllocationOfAWholeLifeMayFail) {
    long failing = 0;
    // Each round fails the next allocation, until a round ends without reaching the one it was to
    // fail.
    for (bool hasFailed = true; hasFailed; ++failing) {
        SCOPED_TRACE(failing);
        startOver();
        const int resourcesBefore = fake::resourcesInUse;
        WholeLife life;
        {
            // The scope ends the watch before the checks, which allocate for themselves.
            const HeapWatch watch(failing);
            life.live();
            hasFailed = watch.hasFailed();
        }
        life.expectEveryGestureEnded();
        ASSERT_EQ(fake::resourcesInUse, resourcesBefore);
    }
    // Catches a loop that ended early because the watch saw too little of the module.
    EXPECT_GT(failing, 50);
    // The last round failed nothing but still raised the counter: with 100 allocations the loop
    // leaves 101.
    std::cout << "Failed each of " << failing - 1 << " allocations in turn.\n";
}

TEST(LogSetUp, IsTriedAgainAfterEachAllocationThatFailsInIt) {
    // Each attempt gets one allocation further, until one gets through the set-up.
    inFreshProcess([] {
        fake::system().files[fake::logPath].bytes = "left unclean";
        Host host;
        const Instance instance(clap_entry, host);
        bool started = false;
        // The same instance is initialised again and again. The limit of 1000 ends the loop if the
        // set-up never recovers.
        for (long failing = 0; !started && failing < 1000; ++failing) {
            const HeapWatch watch(failing);
            started = instance.init();
        }
        EXPECT_TRUE(started);
        EXPECT_EQ(fake::logLines().back(), "I ProductId:77(second - first) slots:8, url:where");
        // The old log must turn up whole under its dated name, however many attempts broke off on
        // the way.
        EXPECT_EQ(fake::system().files[fake::logPath + "_Sat Jan  3 14_03_07 2026.log"].bytes,
                  "left unclean");
    });
}

} // namespace
