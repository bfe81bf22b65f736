/*
 * Checks how the module passes on what the engine reports through its callback. Tests send an
 * opcode with arguments, then compare the result, the calls the host received and the events that
 * a flush or a block gives out. Log messages, loaded presets and resize requests reach the host at
 * once, while parameter edits and gestures wait in a queue for the next flush or block. An open
 * gesture outlives a flush, so later reports depend on earlier ones.
 */
#include "fixtures.h"

namespace {

using HostOpcodes = WithPlugin;

// The argument fields are not const, but nothing may write through these pointers, as they lead to
// literals.
void* text(const char* literal) {
    return const_cast<char*>(literal);
}

// The ids are numbers here, so that a wrong constant in the module shows.
TEST_F(HostOpcodes, EachReachesTheHostIfItListens) {
    const std::string longText(5000, 'x');
    // The log levels 0 to 2 arrive at the host as 1 to 3, and others are dropped without an error.
    // The text "100%s" comes out as it went in, so it is not used as a format. A plain 0x2003
    // queues begin, value and end, each with a flush request.
    const struct {
        std::int32_t id;
        EngineArguments arguments;
        Texts calls;
        std::int32_t result = 0;
    } cases[] = {
        {0x1000, {.p1 = text("title"), .p2 = text("100%s"), .i1 = 1}, {"log|2|title 100%s"}},
        {0x1000, {.p1 = text("title"), .i1 = 2}, {"log|3|title"}},
        {0x1000, {.p2 = text(longText.c_str())}, {"log|1|" + longText}},
        {0x1000, {}, {"log|1|"}},
        {0x1000, {.p1 = text("title"), .i1 = 3}, {}},
        {0x1000, {.p1 = text("title"), .i1 = -1}, {}},
        {0x1004, {.p1 = text("file")}, {"loaded|0|file|null"}},
        {0x1004, {.p2 = text("key"), .i1 = 1}, {"loaded|1|null|key"}},
        {0x2002, {}, {"mark_dirty", "rescan|9"}},
        {0x2003, {.i2 = 12}, Texts(3, "request_flush")},
        {0x2003, {.i1 = 1, .i2 = 12}, {}},
        {0x2003, {.i2 = 12, .i3 = 1}, {}},
        {0x2004, {}, {}},
        {0x2005, {}, {}},
        {0x2006, {.i1 = 640, .i2 = 480}, {"request_resize|640|480"}},
        {0x2007, {.i2 = 12}, {"request_flush"}},
        {0x2008, {.i2 = 12}, {"request_flush"}},
        {0x2009, {.i2 = 4}, {"voice_info_changed"}},
        {0x1001, {}, {}, 2},
        {0x2000, {}, {}, 2},
        {0x200A, {}, {}, 2},
    };
    for (const bool listens : {true, false}) {
        // Must be set before the plug-in is made, since init is when it asks for the host's
        // extensions.
        host.offersExtensions = listens;
        createPlugin();
        for (const auto& [id, arguments, calls, result] : cases) {
            EXPECT_EQ(engine.report(id, arguments), result) << std::hex << id;
            EXPECT_EQ(host.takeCalls(), listens ? calls : Texts{}) << std::hex << id;
        }
        // The queue fills even when the host cannot be asked to flush. The first three events come
        // from 0x2003, the last two from 0x2007 and 0x2008.
        EXPECT_EQ(flush(), (Texts{"begin 12", "value 12 0", "end 12", "begin 12", "end 12"}));
    }
    // The same opcode gave 0 above, so the refusal is due to the missing context.
    engine.host.context = nullptr;
    EXPECT_EQ(engine.report(0x2004), 2);
}

TEST_F(HostOpcodes, EveryGestureThatBeginsEndsOnce) {
    const EngineArguments slot3{.i2 = 3, .f = 1};
    const EngineArguments slot12{.i2 = 12, .f = 2};
    // The steps build on each other and cannot be reordered. At most one gesture is open:
    // beginning slot 3 first ends slot 12. A change closes its slot's open gesture, and without
    // one it gets a begin and an end of its own.
    const struct {
        std::int32_t id;
        EngineArguments arguments;
        Texts heard;
    } steps[] = {
        {HOST_PARAM_GESTURE_END, slot12, {}},
        {HOST_PARAM_GESTURE_BEGIN, slot12, {"begin 12"}},
        {HOST_PARAM_GESTURE_BEGIN, slot12, {}},
        {HOST_PARAM_GESTURE_END, slot3, {}},
        {HOST_PARAM_CHANGED, slot12, {"value 12 2", "end 12"}},
        {HOST_PARAM_GESTURE_END, slot12, {}},
        {HOST_PARAM_GESTURE_BEGIN, slot12, {"begin 12"}},
        {HOST_PARAM_GESTURE_BEGIN, slot3, {"end 12", "begin 3"}},
        {HOST_PARAM_CHANGED, slot12, {"end 3", "begin 12", "value 12 2", "end 12"}},
        {HOST_PARAM_GESTURE_BEGIN, slot3, {"begin 3"}},
        {HOST_STATE_CHANGED, {}, {"end 3"}},
        // A silent edit leaves the gesture open.
        {HOST_PARAM_GESTURE_BEGIN, slot12, {"begin 12"}},
        {HOST_PARAM_CHANGED, {.i2 = 3, .i3 = 1}, {}},
        {HOST_PARAM_CHANGED, {.i2 = 12, .i3 = 1}, {}},
        {HOST_PARAM_GESTURE_END, slot12, {"end 12"}},
    };
    for (const auto& step : steps) {
        engine.report(step.id, step.arguments);
        EXPECT_EQ(flush(), step.heard) << "step " << &step - steps;
    }
}

TEST_F(HostOpcodes, AnEditedToggleReachesTheHostAsZeroOrOne) {
    EngineParamInfo toggle{.valueType = 2, .offValue = 0.5F};
    // The value equals offValue, so the host gets 0; below, 0 differs from 0.5 and becomes 1.
    // Index 1 skips the begin event. An i3 of 2 does not silence the edit as 1 does.
    engine.report(HOST_PARAM_CHANGED, {.p1 = &toggle, .i2 = 3, .f = 0.5F});
    EXPECT_EQ(flush().at(1), "value 3 0");
    engine.report(HOST_PARAM_CHANGED, {.p1 = &toggle, .i2 = 3, .i3 = 2, .f = 0});
    EXPECT_EQ(flush().at(1), "value 3 1");
}

TEST_F(HostOpcodes, TheQueueGrowsWithoutLosingAnEdit) {
    for (int i = 0; i < 3000; ++i) {
        engine.edit(3, static_cast<float>(i));
    }
    const Texts heard = process();
    // 3000 edits of three events go far beyond the 1024 places. The size must hold before the loop
    // may index up to 8998.
    ASSERT_EQ(heard.size(), 9000U);
    for (std::size_t i = 0; i < 3000; ++i) {
        ASSERT_EQ(heard[3 * i + 1], "value 3 " + std::to_string(i));
    }
}

TEST_F(HostOpcodes, AnExceptionFromAHostOfTheSameCompilerBecomesTheFailureResult) {
    struct ThrowingHost : devkit::Host {
        void onCall(std::initializer_list<std::string_view> words) override {
            if (*words.begin() == "mark_dirty") {
                throw std::bad_alloc();
            }
        }
    } throwing;
    // The latest init sets the engine's host record, so the report goes to this instance and not
    // to the fixture's.
    const devkit::Instance other(clap_entry, throwing);
    ASSERT_TRUE(other.init());
    EXPECT_EQ(engine.report(HOST_STATE_CHANGED), HOST_RESULT_UNKNOWN);
}

TEST_F(HostOpcodes, ARescanWaitsForDeactivate) {
    instance->start();
    engine.report(HOST_STATE_CHANGED);
    engine.report(HOST_STATE_CHANGED);
    // The flags 9 include CLAP_PARAM_RESCAN_ALL, which CLAP allows only while the plug-in is
    // deactivated. Marking as dirty need not wait.
    EXPECT_EQ(host.takeCalls(), Texts(2, "mark_dirty"));
    instance->stop();
    // Both reports merge into one rescan, and sending it clears the request, so the next stop
    // sends none.
    EXPECT_EQ(host.takeCalls(), Texts{"rescan|9"});
    instance->start();
    instance->stop();
    EXPECT_EQ(host.takeCalls(), Texts{});
}

} // namespace
