/*
 * Gives the unit tests their fixtures and helpers. OnFakePlatform resets the fake system and
 * expects no resource to be in use at the end; WithPlugin adds a recording host and an initialised
 * instance. Tests set up the fakes, drive the instance and compare calls, log lines and events as
 * texts. Taking a record empties it or moves past it, so the next check sees only what is new.
 */
#pragma once

#include "fake/fake_engine.h"
#include "fake/fake_system.h"
#include "host/instance.h"
#include "recording.h"
#include "support/console_logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>

inline constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

inline std::string pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The bytes run from 1 to 251, so none is a NUL. Blocks of 256 start on different values,
        // 1 and then 6, which shows swapped blocks.
        bytes[i] = static_cast<char>(i % 251 + 1);
    }
    return bytes;
}

// A sound installation and an open log. Nothing may be left open or locked afterwards.
class OnFakePlatform : public testing::Test {
protected:
    OnFakePlatform() { fake::resetWithLog(); }
    ~OnFakePlatform() override {
        // Members of derived fixtures, such as the instance, are already destroyed here, so
        // whatever they leave behind is counted.
        g_consoleLogger.reset();
        EXPECT_EQ(fake::resourcesInUse, 0);
    }

    // The log's lines since the last time.
    Texts takeLog() {
        const Texts lines = fake::logLines();
        // Braces evaluate from left to right. With 2 lines taken out of 5, this returns the last 3
        // and stores 5.
        return {lines.begin() + std::exchange(linesTaken, std::ssize(lines)), lines.end()};
    }

    // For the next row of a table.
    void startOver() {
        fake::resetWithLog();
        linesTaken = 0;
    }

    fake::System& system = fake::system();
    fake::Engine& engine = fake::engine();

private:
    std::ptrdiff_t linesTaken = 0;
};

// An initialised instance whose engine describes the slots 3 and 12. Its start-up is forgotten.
class WithPlugin : public OnFakePlatform {
protected:
    WithPlugin() { createPlugin(); }
    // The hook often refers to locals of the test body, which are gone by now, while destroying
    // the instance still sends requests to the engine.
    ~WithPlugin() override { engine.during = nullptr; }

    void createPlugin(bool expectedToStart = true) {
        instance.emplace(clap_entry, host);
        plugin = instance->plugin;
        engine.params[3] = engine.params[12] = {.flags = 1, .name = "slot"};
        EXPECT_EQ(instance->init(), expectedToStart);
        engine.takeCalls();
        host.takeCalls();
        takeLog();
    }

    void createPluginWithoutEngine() {
        system.files.erase(fake::enginePath);
        createPlugin(false);
    }

    // Processes a block and gives what the host heard.
    Texts process(std::initializer_list<devkit::Event> events = {}) {
        devkit::Block block(256, events);
        EXPECT_EQ(instance->process(block), CLAP_PROCESS_CONTINUE);
        return describe(block.output);
    }

    Texts flush(std::initializer_list<devkit::Event> events = {}) {
        const devkit::EventList input(events);
        devkit::EventList output;
        instance->params().flush(plugin, &input.in, &output.out);
        return describe(output);
    }

    // Declared before the instance, so it is destroyed after it.
    RecordingHost host;
    std::optional<devkit::Instance> instance;
    const clap_plugin_t* plugin = nullptr;
};

// For what happens once in a process.
inline void inFreshProcess(const std::function<void()>& body) {
    // Failures in the child process are invisible to the parent. They are printed, and their
    // number becomes the exit code, which must be 0.
    const auto run = [&body] {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int earlier = result.total_part_count();
        body();
        for (int i = earlier; i < result.total_part_count(); ++i) {
            std::cerr << result.GetTestPartResult(i);
        }
        std::_Exit(result.total_part_count() - earlier);
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}
