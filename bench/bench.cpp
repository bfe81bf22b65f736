// Measures the module's own cost through the built .clap file, beside references from the same run.

#include "heap_spy.h"

#include "host/installer.h"
#include "host/instance.h"
#include "host/module_file.h"
#include "platform/system.h"
#include "support/sha256.h"
#include "support/whole_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

namespace {

using namespace devkit;
namespace fs = std::filesystem;

constexpr std::uint32_t frames = 256;
// Accepting each event tells the module that it was delivered, so the module has no cause to
// retry.
constexpr clap_output_events_t discard{
    nullptr, [](const clap_output_events_t*, const clap_event_header_t*) { return true; }};

// Keeps the compiler from dropping work on `memory`, or from knowing what it points at.
template <typename Type>
Type* opaque(Type* memory) {
    // The pointer passes through as both input and output, which hides its origin, and the memory
    // clobber makes earlier stores count as used.
    asm volatile("" : "+r"(memory) : : "memory");
    return memory;
}

// Nanoseconds for one run of `work`, averaged over `repeats`.
double timeOf(int repeats, auto&& work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) {
        work();
    }
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
           repeats;
}

// Times in nanoseconds. Infinity is the neutral start for a minimum, so the first round replaces
// it.
struct Comparison {
    double measured = std::numeric_limits<double>::infinity();
    double reference = std::numeric_limits<double>::infinity();
};

// The best of several rounds of each, taken in turn so that both meet the same machine.
Comparison compare(int rounds, const std::function<double()>& measured,
                   const std::function<double()>& reference) {
    // The two minima are kept apart and may come from different rounds, so one disturbed round
    // spoils neither.
    Comparison best;
    for (int round = 0; round < rounds; ++round) {
        best.measured = std::min(best.measured, measured());
        best.reference = std::min(best.reference, reference());
    }
    return best;
}

void require(bool holds) {
    if (!holds) {
        throw std::runtime_error("the module did not start its engine");
    }
}

// A block that plays at a position, and whose output events go nowhere.
struct PlayingBlock : Block {
    explicit PlayingBlock(double beats = 1.5) : Block(frames), transport(playingAt(beats)) {
        // The record points into this object, so the block has to stay where it was built while it
        // is processed.
        record.transport = &transport.transport;
        record.out_events = &discard;
    }

    // Starts half as many notes as there are events, then releases them.
    void addNotes(int eventCount, bool shuffled) {
        // 64 events give ids 0 to 31, thus 32 note-ons and 32 note-offs.
        std::vector<int> ids(static_cast<std::size_t>(eventCount / 2));
        std::iota(ids.begin(), ids.end(), 0);
        for (const int id : ids) {
            // Keys wrap at 128, so ids 2 and 130 share key 2 and only the id tells them apart.
            input.events.push_back(noteOn(0, id % 128, id));
        }
        if (shuffled) {
            // The fixed seed repeats the same release order on every call, so rounds and runs stay
            // comparable.
            std::ranges::shuffle(ids, std::mt19937(1));
        }
        for (const int id : ids) {
            input.events.push_back(noteOff(0, id % 128, id));
        }
    }

    Event transport;
};

// Runs the measurements on one shared instance: memory() creates it, blocks() plays through it and
// then drops it, so they must run in that order. The other two methods don't use it.
class Bench {
public:
    explicit Bench(const clap_plugin_entry_t& moduleEntry) : entry(moduleEntry) {}

    void memory() {
        // The log belongs to the process, so a first instance sets it up.
        require(Instance(entry, host).init());
        // The temporary instance above is already destroyed here, so only what outlives it is in
        // the starting balance.
        const std::ptrdiff_t before = heap_spy::bytes;
        instance.emplace(entry, host);
        require(instance->init() && instance->start());
        instance->params().count(instance->plugin);
        const double kibibytes = static_cast<double>(heap_spy::bytes - before) / 1024;
        // Zero would pass the limit of 512, so a spy that sees nothing has to stop the run
        // instead.
        if (kibibytes == 0) {
            throw std::runtime_error("the module's heap calls are not seen");
        }

        PlayingBlock block;
        block.addNotes(2 * 2048, true);
        const std::size_t callsBefore = heap_spy::calls;
        instance->process(block);
        // The same events go in a second time through flush, so both routes for events are
        // covered.
        instance->params().flush(instance->plugin, &block.input.in, &discard);
        instance->process(block);
        // With a limit of 0, a single allocation or release in these three calls misses the
        // budget.
        row("heap calls in the first blocks, with 2048 held notes", "",
            static_cast<double>(heap_spy::calls - callsBefore), 0);
        row("one instance's own memory in KiB", "", kibibytes, 512);
    }

    void blocks() {
        PlayingBlock empty;
        std::vector<char> memory(65536);
        const auto clear = [&] {
            return timeOf(2000, [&] { std::memset(opaque(memory.data()), 0, memory.size()); });
        };
        ratio("empty block / clearing 64 KiB", processing(empty, 20000), clear, 0.2);

        PlayingBlock automated;
        for (clap_id id = 0; id < 512; ++id) {
            // The first argument runs from 0 to 255, each value twice, and so stays below the
            // block's 256 frames.
            automated.input.events.push_back(paramValue(id / 2, id, 0.5));
        }
        const auto fetchAndCopy = [&] {
            const clap_input_events_t* in = opaque(&automated.input.in);
            char* const copies = opaque(memory.data());
            for (std::uint32_t i = 0, count = in->size(in); i < count; ++i) {
                // Only the first 32 of an event's 56 bytes are copied. 512 events fill 16,384
                // bytes, which fits the 65,536 of the buffer.
                std::memcpy(copies + std::size_t{32} * i, in->get(in, i), 32);
            }
        };
        ratio(
            "512 parameter events / fetching and copying them", processing(automated, 1000),
            [&] { return timeOf(1000, fetchAndCopy); }, 2.5);

        // At four beats a bar this is beat 3,999,997.5, the same place within its bar as the
        // default 1.5.
        PlayingBlock late(4 * 999'999 + 1.5);
        ratio("empty block at bar 1,000,000 / at bar 1", processing(late, 20000), processing(empty, 20000),
              1.5);

        for (const bool shuffled : {false, true}) {
            PlayingBlock few;
            PlayingBlock many;
            few.addNotes(64, shuffled);
            many.addNotes(2048, shuffled);
            // Both sides handle 204,800 events per timing (100 * 2048 and 3200 * 64). Work that
            // grew with the square of the count would show a ratio near 32, far above the limit of
            // 2.
            ratio(shuffled ? "the same, released in random order" : "one note event of 2048 / one of 64",
                  processing(many, 100, 2048), processing(few, 3200, 64), 2);
        }
        // Closures from processing() dereference the instance, so none may run after this.
        instance.reset();
    }

    // Only the processor's SHA instructions can keep up with OpenSSL, so without them there is no budget.
    void digestSpeed(double opensslBytesPerSecond) {
        const std::vector<char> bytes(20'000'000, 'x');
        double nanoseconds = std::numeric_limits<double>::infinity();
        for (int round = 0; round < 20; ++round) {
            nanoseconds = std::min(nanoseconds, timeOf(1, [&] { sha256Hex(bytes.data(), bytes.size()); }));
        }
        // Bytes per nanosecond times 1e9: 20,000,000 bytes in 10,000,000 ns are 2e9 bytes per
        // second, printed as 2000 MB/s.
        const double bytesPerSecond = static_cast<double>(bytes.size()) / nanoseconds * 1e9;
        char speeds[64];
        std::snprintf(speeds, sizeof(speeds), "%.0f MB/s / %.0f MB/s", bytesPerSecond / 1e6,
                      opensslBytesPerSecond / 1e6);
        // A limit of 0 with AtLeast still prints the row but cannot fail it on speed.
        row("the digest's speed / OpenSSL's", speeds, bytesPerSecond / opensslBytesPerSecond,
            platform::hasShaInstructions() ? 0.6 : 0, Bound::AtLeast);
    }

    void startUp(const fs::path& engine) {
        registerEngine(engine);
        const auto digest = [&] {
            std::vector<char> bytes;
            require(readWholeFile(engine.u16string(), bytes) &&
                    !sha256Hex(bytes.data(), bytes.size()).empty());
        };
        const auto start = [&] {
            // Construction and destruction fall outside the timed call, so only init() is
            // measured.
            const Instance fresh(entry, host);
            return timeOf(1, [&] { require(fresh.init()); });
        };
        // Here the reference is the whole start and the measured part is one share of it: 20 ms of
        // 80 ms prints as 25%. No budget applies.
        const Comparison best = compare(5, [&] { return timeOf(1, digest); }, start);
        std::printf("start-up with an engine file of %5.2f MB: %4.0f ms, of which reading and digesting it "
                    "take %5.1f ms (%.0f%%)\n",
                    static_cast<double>(fs::file_size(engine)) / 1e6, best.reference / 1e6,
                    best.measured / 1e6, 100 * best.measured / best.reference);
    }

    // Only row() changes this, and only towards false, so one missed limit decides the exit code.
    bool isWithinBudget = true;

private:
    enum class Bound { AtMost, AtLeast };

    // The closure refers to the block without owning it, so the block must outlive it. Dividing by
    // `share` turns time per block into time per event: 10,240 ns over 2048 events is 5 ns.
    std::function<double()> processing(Block& block, int repeats, int share = 1) {
        return [this, &block, repeats, share] {
            return timeOf(repeats, [&] { instance->process(block); }) / share;
        };
    }

    void ratio(const char* work, const std::function<double()>& measured,
               const std::function<double()>& reference, double limit) {
        const Comparison best = compare(100, measured, reference);
        char times[64];
        std::snprintf(times, sizeof(times), "%.1f ns / %.1f ns", best.measured, best.reference);
        row(work, times, best.measured / best.reference, limit);
    }

    void row(const char* work, const char* times, double result, double limit, Bound bound = Bound::AtMost) {
        // A result that is not a number fails both comparisons and so counts as missed.
        const bool isMet = bound == Bound::AtMost ? result <= limit : result >= limit;
        isWithinBudget = isWithinBudget && isMet;
        std::printf("%-54s %22s %7.2f  %-8s %-4g %s\n", work, times, result,
                    bound == Bound::AtMost ? "at most" : "at least", limit, isMet ? "ok" : "MISSED");
    }

    const clap_plugin_entry_t& entry;
    Host host;
    std::optional<Instance> instance;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        if (argc != 3) {
            throw std::runtime_error("usage: qrva_bench BUILD_FOLDER OPENSSL_BYTES_PER_SECOND");
        }
        const fs::path build = fs::absolute(argv[1]);
        const fs::path idleEngine = build / "engines" / "qrva_idle.dll";
        registerContent(build);
        registerEngine(idleEngine);

        const ModuleFile module(build / "quillwave QRVA_x64.clap");
        // Attached before the first instance exists, because memory allocated earlier would be
        // subtracted on release without ever having been added.
        heap_spy::attach(module.handle());
        Bench bench(module.entry());
        bench.memory();
        bench.blocks();
        // Text that is not a number makes stod throw, which ends in the handler below.
        bench.digestSpeed(std::stod(argv[2]));
        bench.startUp(idleEngine);
        bench.startUp(build / "engines" / "qrva_idle_large.dll");
        return bench.isWithinBudget ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The benchmark failed: %s\n", error.what());
        return 1;
    }
}
