/*
 * Checks how state passes between the host's streams and the engine. Saving has to write out the
 * engine's bytes in full or report failure. Loading gathers the whole stream before the engine
 * sees it, so a stream that breaks off causes no engine call. The fake engine records its calls
 * and the loaded bytes, and the tests compare these with the input.
 */
#include "fixtures.h"

#include "clap/state_reader.h"
#include "host/streams.h"

namespace {

using devkit::MemoryStream;
using StateSave = WithPlugin;
using StateLoad = WithPlugin;

TEST_F(StateSave, WritesTheEnginesBytesThroughShortWrites) {
    EXPECT_FALSE(instance->saveState()) << "the engine has no state yet";
    const std::string state = pattern(10000);
    engine.stateBytes = state.data();
    engine.stateSize = 10000;
    EXPECT_EQ(instance->saveState(), state);

    // The first stream fails one byte short of the 10000, the second accepts nothing. A save that
    // just retried after a zero count would never return.
    MemoryStream broken;
    broken.failsAt = 9999;
    MemoryStream full;
    full.chunkSize = 0;
    EXPECT_FALSE(instance->state().save(plugin, &broken.out));
    EXPECT_FALSE(instance->state().save(plugin, &full.out));
    EXPECT_FALSE(instance->state().save(plugin, nullptr));
}

TEST_F(StateLoad, HandsOverTheWholeStreamInAZeroFilledBuffer) {
    engine.during = [](std::int32_t request, const EngineArguments& a) {
        if (request == ENGINE_SET_STATE) {
            // The view spans at least 524288 bytes even for a 1-byte state, so the search from i1
            // on covers the unused rest. For larger states it starts at the end and finds nothing.
            const std::string_view buffer(static_cast<const char*>(a.p1),
                                          static_cast<std::size_t>(std::max(a.i1, 524288)));
            EXPECT_EQ(buffer.find_first_not_of('\0', static_cast<std::size_t>(a.i1)), std::string_view::npos);
        }
    };
    for (const std::size_t size : {1U, 524288U, 524289U, 3000000U}) {
        const std::string state = pattern(size);
        EXPECT_TRUE(instance->loadState(state));
        EXPECT_TRUE(engine.loadedState == state) << size;
    }
}

TEST_F(StateLoad, ReadErrorOrEmptyStreamLeavesTheEngineUntouched) {
    MemoryStream broken(pattern(10000));
    broken.failsAt = 5000;
    EXPECT_FALSE(instance->state().load(plugin, &broken.in));
    EXPECT_FALSE(instance->state().load(plugin, nullptr));
    EXPECT_FALSE(instance->loadState(""));
    EXPECT_EQ(engine.takeCalls(), Texts{});
}

TEST_F(StateLoad, ReportsTheEnginesAnswerAndReadsTheValuesEitherWay) {
    for (const std::int32_t answer : {0, -1}) {
        engine.answers[ENGINE_SET_STATE] = answer;
        EXPECT_EQ(instance->loadState("abc"), answer == 0);
        const Texts calls = engine.takeCalls();
        // 1024 further calls must follow SET_STATE, even when the engine answers -1.
        EXPECT_EQ(calls.front(), "SET_STATE p1 i1=3");
        EXPECT_EQ(calls.size(), 1 + 1024U);
    }
    EXPECT_EQ(takeLog(), Texts{});
}

TEST(StateReader, RefusesAStreamOneByteOverItsLimit) {
    constexpr std::size_t limit = 2 * 524288 - 1;
    MemoryStream largest(pattern(limit));
    MemoryStream tooLarge(pattern(limit + 1));
    EXPECT_EQ(readState(largest.in, limit).value().size, limit);
    EXPECT_FALSE(readState(tooLarge.in, limit));
}

} // namespace
