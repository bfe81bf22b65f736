/*
 * Follows the plug-in from its factories through init, activation and processing to its
 * destruction. Tests drive an instance and compare, in order, the requests the engine got, the
 * calls the host got and the log. Other tests let the engine be absent, fail or throw, and use
 * expectEverythingToFail to see that the calls still give defined answers. The engine's during
 * hook runs inside a request, which shows what holds while a step is unfinished.
 */
#include "fixtures.h"

#include <bit>
#include <set>

namespace {

using Lifecycle = WithPlugin;

const clap_plugin_factory_t* pluginFactory() {
    return static_cast<const clap_plugin_factory_t*>(clap_entry.get_factory("clap.plugin-factory"));
}

TEST(Entry, KnowsItsFactoriesByTheirExactIds) {
    const void* discovery = clap_entry.get_factory("clap.preset-discovery-factory/2");
    EXPECT_NE(discovery, nullptr);
    EXPECT_NE(discovery, pluginFactory());
    // This is CLAP's compatibility id for the same factory, so both ids must lead to one record.
    EXPECT_EQ(clap_entry.get_factory("clap.preset-discovery-factory/draft-2"), discovery);
    EXPECT_EQ(clap_entry.get_factory("clap.preset-discovery-factory"), nullptr);
    EXPECT_EQ(clap_entry.get_factory("CLAP.PLUGIN-FACTORY"), nullptr);
}

TEST(Entry, DescribesOneInstrumentUnderTheIdThatProjectsStore) {
    ASSERT_TRUE(clap_entry.init(""));
    const clap_plugin_factory_t* factory = pluginFactory();
    EXPECT_EQ(factory->get_plugin_count(factory), 1U);
    const clap_plugin_descriptor_t* descriptor = factory->get_plugin_descriptor(factory, 3);
    // Hosts find the plug-in of a saved project by this text, so changing any character of it
    // would orphan those projects.
    EXPECT_STREQ(descriptor->id, "com.Trevik Sound Works, Inc.quillwave QRVA");
    EXPECT_STREQ(descriptor->name, "quillwave QRVA");
    EXPECT_STREQ(descriptor->features[0], "instrument");
    EXPECT_EQ(descriptor->features[1], nullptr);

    devkit::Host host;
    EXPECT_EQ(factory->create_plugin(factory, &host.record, "com.trevik sound works, inc.quillwave qrva"),
              nullptr);
    // CLAP versions before 1.0 are not compatible, so even the right id gives no plug-in.
    host.record.clap_version = {0, 26, 0};
    EXPECT_EQ(factory->create_plugin(factory, &host.record, descriptor->id), nullptr);
}

TEST_F(Lifecycle, InitAsksForTheHostsExtensionsAndFlagsOneHost) {
    // Only the exact name adds 8 to the flags 240. A longer name that begins the same way, or no
    // name at all, does not.
    for (const auto& [name, flags] : {std::pair{"Murmuron", 248U}, {"Murmuron 2", 240U}, {nullptr, 240U}}) {
        RecordingHost named(name);
        const devkit::Instance other(clap_entry, named);
        ASSERT_TRUE(other.init());
        EXPECT_EQ(engine.host.flags, flags);
        EXPECT_EQ(named.takeCalls(), (Texts{"get_extension|clap.log", "get_extension|clap.latency",
                                            "get_extension|clap.voice-info", "get_extension|clap.state",
                                            "get_extension|clap.params", "get_extension|clap.gui",
                                            "get_extension|clap.preset-load/2"}));
    }
}

TEST_F(Lifecycle, EachStepReachesTheEngineAndTheLog) {
    // The rate's fraction is cut off, not rounded: the engine gets 48000.
    ASSERT_TRUE(instance->start(48000.9, 512));
    // Compared as raw words, so the position of each field counts too. A bit_cast between
    // different sizes does not compile, which pins the record to 48 bytes.
    const auto words = std::bit_cast<std::array<std::uint64_t, 6>>(engine.activation);
    EXPECT_EQ(words, (std::array<std::uint64_t, 6>{1, 0, 2, 1, 48000, 512}));
    plugin->reset(plugin);
    plugin->on_main_thread(plugin);
    // The engine must be given the same callback and context to remove as it received at init.
    engine.during = [&](std::int32_t request, const EngineArguments& a) {
        if (request == ENGINE_REMOVE_HOST_CALLBACK) {
            EXPECT_TRUE(a.p1 == reinterpret_cast<void*>(engine.host.callback) && a.p2 == engine.host.context);
        }
    };
    // Destroying a started instance first stops and deactivates it. The callback goes before the
    // engine instance, and deactivate shows in the log but sends no request of its own.
    instance.reset();
    EXPECT_EQ(engine.takeCalls(), (Texts{"ACTIVATE p1", "SET_RATE_AND_BLOCK i1=48000 i2=512",
                                         "START_PROCESSING", "STOP_PROCESSING", "STOP_PROCESSING",
                                         "REMOVE_HOST_CALLBACK p1 p2", "DESTROY_INSTANCE"}));
    EXPECT_EQ(takeLog(), (Texts{"I activate()", "I start_processing()", "I reset()", "I stop_processing()",
                                "I stop_processing()", "I deactivate()", "I close()"}));
}

TEST_F(Lifecycle, DestroyLeavesAnOpenEditorAlone) {
    clap_window_t window{};
    ASSERT_TRUE(instance->gui().set_parent(plugin, &window));
    // Drops the requests that opening the editor made, so that only those of the destruction are
    // compared.
    engine.takeCalls();
    instance.reset();
    EXPECT_EQ(engine.takeCalls(), (Texts{"REMOVE_HOST_CALLBACK p1 p2", "DESTROY_INSTANCE"}));
}

TEST_F(Lifecycle, ASecondInitReplacesTheEngineInstance) {
    ASSERT_TRUE(instance->init());
    // The old engine instance must go first. The single PROCESS below shows that just one is left
    // to take blocks.
    EXPECT_EQ(engine.takeCalls().front(), "DESTROY_INSTANCE");
    process();
    EXPECT_EQ(engine.takeCalls(), Texts{"PROCESS p1"});
}

TEST_F(Lifecycle, AFailedActivateHoldsNoRescanBack) {
    engine.answers[ENGINE_ACTIVATE] = 1;
    // Reports a change from inside the activation. The host is told of the dirty state at once,
    // but the rescan has to wait, because it is not allowed once the plug-in is active.
    engine.during = [&](std::int32_t, const EngineArguments&) {
        engine.report(HOST_STATE_CHANGED);
        EXPECT_EQ(host.takeCalls(), Texts{"mark_dirty"}) << "the activate might still succeed";
    };
    EXPECT_FALSE(instance->start());
    engine.during = nullptr;
    // The failure leaves the plug-in inactive, so the held rescan is sent now, and later ones go
    // out directly.
    EXPECT_EQ(host.takeCalls(), Texts{"rescan|9"}) << "asked for during the activate";
    engine.report(HOST_STATE_CHANGED);
    EXPECT_EQ(host.takeCalls(), (Texts{"mark_dirty", "rescan|9"})) << "asked for after it";
}

TEST_F(Lifecycle, ExtensionsAreFoundByTheirExactIds) {
    std::set<const void*> records;
    for (const char* id :
         {"clap.latency", "clap.audio-ports", "clap.note-ports", "clap.params", "clap.gui", "clap.state",
          "clap.voice-info", "clap.preset-load/2", "clap.preset-load.draft/2", "clap.remote-controls/2"}) {
        records.insert(plugin->get_extension(plugin, id));
    }
    EXPECT_FALSE(records.contains(nullptr));
    // Ten ids give nine records, because both preset-load ids share one.
    EXPECT_EQ(records.size(), 9U);
    for (const char* id : {"clap.GUI", "clap.remote-controls.draft/2", "clap.tail"}) {
        EXPECT_EQ(plugin->get_extension(plugin, id), nullptr);
    }
}

// Calls everything that needs the engine, and expects each call to fail.
void expectEverythingToFail(devkit::Instance& instance, clap_process_status status) {
    const clap_plugin_t* plugin = instance.plugin;
    EXPECT_FALSE(plugin->activate(plugin, 48000, 1, 64));
    EXPECT_FALSE(plugin->start_processing(plugin));
    devkit::Block block(64, {devkit::noteOn(0, 60), devkit::playingAt(1)});
    const devkit::Event transport = devkit::playingAt(2);
    // Puts a transport on the block itself as well as among its events, so both ways in are tried
    // without an engine.
    block.record.transport = &transport.transport;
    instance.params().flush(plugin, &block.input.in, &block.output.out);
    EXPECT_EQ(instance.process(block), status);
    // Whatever the status, both channels must hold silence.
    EXPECT_EQ(block.left, std::vector<float>(64));
    EXPECT_EQ(block.right, std::vector<float>(64));
    // These give no result, so what is tested is that they return at all.
    plugin->reset(plugin);
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);

    clap_param_info_t info;
    double value = 0;
    EXPECT_EQ(instance.params().count(plugin), 0U);
    EXPECT_FALSE(instance.params().get_info(plugin, 0, &info));
    EXPECT_FALSE(instance.params().text_to_value(plugin, 3, "1", &value));
    EXPECT_FALSE(instance.value(3) || instance.valueText(3, 0));
    EXPECT_FALSE(instance.saveState() || instance.loadState("state") || instance.loadPreset(0, "com.x/y"));

    // Starting from 1 shows that the failed query writes zeros.
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    clap_window_t window{};
    EXPECT_FALSE(instance.gui().get_size(plugin, &width, &height));
    EXPECT_EQ(width + height, 0U);
    EXPECT_FALSE(instance.gui().set_parent(plugin, &window));
    instance.gui().destroy(plugin);
}

TEST_F(Lifecycle, EveryCallFailsSafelyBeforeInitAndAfterAFailedOne) {
    {
        devkit::Instance fresh(clap_entry, host);
        expectEverythingToFail(fresh, CLAP_PROCESS_CONTINUE);
    }
    // Before init, the steps leave no line of their own in the log; after the failed init below
    // they do, from activate() to close().
    EXPECT_EQ(takeLog(), Texts(2, "I prepHostParams()"));

    createPluginWithoutEngine();
    expectEverythingToFail(*instance, CLAP_PROCESS_CONTINUE);
    instance.reset();
    // With no engine loaded, not even the destruction may send a request.
    EXPECT_EQ(engine.takeCalls(), Texts{});
    const Texts log = takeLog();
    EXPECT_EQ(log.front(), "I activate()");
    EXPECT_EQ(log.back(), "I close()");
}

TEST_F(Lifecycle, AnInstanceLeftByALateFailureGetsNoBlockButIsDestroyed) {
    // This request comes after the engine instance was created, so init fails with something left
    // to clean up. The flush and the block must not reach it, but its callback and the instance
    // itself still have to be removed.
    engine.answers[ENGINE_SET_RATE_AND_BLOCK] = 1;
    createPlugin(false);
    flush({devkit::playingAt(1)});
    process({devkit::playingAt(1)});
    instance.reset();
    EXPECT_EQ(engine.takeCalls(), (Texts{"REMOVE_HOST_CALLBACK p1 p2", "DESTROY_INSTANCE"}));
}

TEST_F(Lifecycle, ExceptionsFromAnEngineOfTheSameCompilerStopBeforeTheHost) {
    engine.edit(3, 1);
    // An int is not a std::exception, so a handler for that type alone would let it through to the
    // host.
    engine.during = [](std::int32_t, const EngineArguments&) { throw 1; };
    EXPECT_FALSE(instance->start());
    host.takeCalls();
    engine.report(HOST_STATE_CHANGED);
    // An activation ended by an exception counts as failed: the plug-in is inactive and the rescan
    // is not held back.
    EXPECT_EQ(host.takeCalls().back(), "rescan|9");
    // Here init had succeeded, so a block that the engine throws in gives an error instead of the
    // CONTINUE seen without an engine.
    expectEverythingToFail(*instance, CLAP_PROCESS_ERROR);
    instance.reset();
    // The library must be unloaded even though the requests sent during the destruction threw.
    EXPECT_EQ(system.trace.back(), "unload");
}

} // namespace
