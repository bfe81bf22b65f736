// The built .clap file, loaded as a host loads it.

#include "installed.h"

#include "host/imports.h"
#include "host/installer.h"
#include "host/instance.h"
#include "host/module_file.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <list>
#include <span>

namespace {

using namespace devkit;

const fs::path modulePath = buildFolder / (isArm ? "quillwave QRVA_arm64x.clap" : "quillwave QRVA_x64.clap");
constexpr clap_id level = 160;
constexpr clap_id transpose = 161;
// Not in use, and so described as a plain number.
constexpr clap_id unusedSlot = 0;

double peak(std::span<const float> samples) {
    return std::abs(std::ranges::max(samples, {}, [](float sample) { return std::abs(sample); }));
}

// In Hz, from the rising zero crossings at 48 kHz.
double pitch(std::span<const float> samples) {
    std::vector<std::size_t> crossings;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            crossings.push_back(i);
        }
    }
    return crossings.size() < 2 ? 0
                                : 48000.0 * static_cast<double>(crossings.size() - 1) /
                                      static_cast<double>(crossings.back() - crossings.front());
}

class Module : public Installed {
protected:
    void SetUp() override {
        ASSERT_TRUE(instance.init());
        ASSERT_TRUE(instance.start());
        host.takeCalls();
    }

    std::vector<float> render(std::initializer_list<Event> events = {}) {
        Block block(4096, events);
        EXPECT_EQ(instance.process(block), CLAP_PROCESS_CONTINUE);
        return block.left;
    }

    ModuleFile module{modulePath};
    RecordingHost host;
    Instance instance{module.entry(), host};
};

TEST_F(Module, ANoteSoundsAtItsPitchFromItsOffsetOn) {
    for (const auto& [event, hertz] :
         {std::pair{noteOn(1000, 69), 440.0}, {midiMessage(1000, 0x90, 81, 100), 880.0}}) {
        const std::vector<float> samples = render({event});
        EXPECT_EQ(peak(std::span(samples).first(1000)), 0);
        EXPECT_GT(samples[1000], 0);
        EXPECT_NEAR(pitch(samples), hertz, 1);

        instance.plugin->reset(instance.plugin);
        EXPECT_EQ(peak(render()), 0);
    }
}

TEST_F(Module, AutomationChangesTheSound) {
    const std::vector<float> samples =
        render({noteOn(0, 69), paramValue(2048, level, 0.125), paramValue(2048, transpose, -12)});
    EXPECT_NEAR(peak(std::span(samples).first(2048)) / peak(std::span(samples).last(2048)), 4, 0.01);
    EXPECT_NEAR(pitch(render()), 220, 1);
    EXPECT_EQ(instance.value(level), 0.125);
}

TEST_F(Module, TheEditorLivesInTheHostsWindowAndItsEditsReachTheHost) {
    const clap_plugin_gui_t& gui = instance.gui();
    const HostWindow window;
    const clap_window_t parent{.api = CLAP_WINDOW_API_WIN32, .win32 = window.handle};
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    ASSERT_TRUE(gui.create(instance.plugin, CLAP_WINDOW_API_WIN32, false) &&
                gui.set_scale(instance.plugin, 1));
    ASSERT_TRUE(gui.get_size(instance.plugin, &width, &height));
    ASSERT_TRUE(gui.set_parent(instance.plugin, &parent) && gui.show(instance.plugin));

    RECT area{};
    EXPECT_TRUE(IsWindowVisible(window.child()) && GetClientRect(window.child(), &area));
    EXPECT_EQ(area.right, static_cast<LONG>(width));
    EXPECT_EQ(area.bottom, static_cast<LONG>(height));

    SendMessageW(window.child(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width / 4, 1));
    EXPECT_EQ(host.takeCalls(), Texts(3, "request_flush"));
    Block block(64);
    instance.process(block);
    EXPECT_EQ(describe(block.output), (Texts{"begin 160", "value 160 0.25", "end 160"}));

    EXPECT_TRUE(gui.hide(instance.plugin));
    gui.destroy(instance.plugin);
    EXPECT_EQ(window.child(), nullptr);
}

TEST_F(Module, ASavedStateRestoresASecondInstance) {
    render({paramValue(0, transpose, 7)});
    const std::string state = instance.saveState().value();
    const Instance second(module.entry(), host);
    ASSERT_TRUE(second.init());
    EXPECT_FALSE(second.loadState(state.substr(1)));
    EXPECT_FALSE(second.loadState(std::string(state.size(), 'x')));
    EXPECT_EQ(second.value(transpose), 0);
    EXPECT_TRUE(second.loadState(state));
    EXPECT_EQ(second.value(transpose), 7);
}

TEST_F(Module, AnEditFromBeforeALoadDoesNotOverwriteIt) {
    render({paramValue(0, level, 0.25)});
    const std::string state = instance.saveState().value();
    instance.stop();
    const EventList edit{paramValue(0, level, 0.9)};
    instance.params().flush(instance.plugin, &edit.in, nullptr);
    ASSERT_TRUE(instance.loadState(state) && instance.start());
    render();
    EXPECT_EQ(instance.value(level), 0.25);
}

TEST_F(Module, ADiscoveredPresetLoads) {
    const std::vector<Preset> presets = findPresets(module.entry());
    ASSERT_EQ(presets.size(), 2U);
    EXPECT_EQ((Texts{presets[0].name, presets[0].creator, presets[1].name}),
              (Texts{"Bass/Deep", "QRVA devkit", "Vol.2/Glass"}));

    ASSERT_TRUE(instance.loadPreset(CLAP_PRESET_DISCOVERY_LOCATION_FILE, presets[0].location.c_str()));
    EXPECT_NEAR(pitch(render({noteOn(0, 69)})), 220, 1);
    const Texts calls = host.takeCalls();
    ASSERT_EQ(calls.size(), 2U);
    EXPECT_EQ(calls[0], "mark_dirty");
    EXPECT_TRUE(calls[1].starts_with("loaded|0|") && calls[1].ends_with("/Bass/Deep.veluntax|null"))
        << calls[1];
}

TEST_F(Module, ValueTextsIgnoreTheHostsLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "German"), nullptr);
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(instance.valueText(460, 0.0125), "12.5 ms");
    EXPECT_EQ(instance.valueText(unusedSlot, 0.25), "0.250000");
    std::setlocale(LC_ALL, "C");
}

using Processor = Installed;

TEST_F(Processor, ChoosesTheRegistryValueAndTheLogsProcessorField) {
    registerEngine(folder / "for the other processor.dll", !isArm);
    {
        const ModuleFile module(modulePath);
        Host host;
        EXPECT_TRUE(Instance(module.entry(), host).init());
    }
    const std::string log = readFile(logPath);
    EXPECT_NE(log.find("valid signature detected for " + utf8(enginePath)), std::string::npos);
    if (isArm) {
        EXPECT_TRUE(log.starts_with("I:0x  2a:")) << log;
    }
}

using OutOfMemory = Installed;

TEST_F(OutOfMemory, AHeapThatStaysExhaustedFailsTheStartUpAndNothingElse) {
    static long allocationsLeft = 0;
    const ModuleFile module(modulePath);
    replaceImport(
        module.handle(), "malloc",
        +[](std::size_t size) { return allocationsLeft-- > 0 ? std::malloc(size) : nullptr; });
#ifdef _LIBCPP_VERSION
    // Where libc++abi gets the memory for an exception.
    static long refusedExceptions = 0;
    replaceImport(
        module.handle(), "_aligned_malloc", +[](std::size_t size, std::size_t alignment) -> void* {
            if (allocationsLeft-- > 0) {
                return _aligned_malloc(size, alignment);
            }
            ++refusedExceptions;
            return nullptr;
        });
#endif

    Host host;
    long allowed = 0;
    for (bool started = false; !started && allowed < 1000; ++allowed) {
        allocationsLeft = allowed;
        try {
            started = Instance(module.entry(), host).init();
        } catch (const std::runtime_error&) {
            // The factory answered null.
        }
        EXPECT_EQ(started, allocationsLeft >= 0);
    }
    EXPECT_GT(allowed, 20);
    EXPECT_LT(allowed, 1000);
#ifdef _LIBCPP_VERSION
    EXPECT_GE(refusedExceptions, allowed - 1);
#endif
}

using Unloading = Installed;

TEST_F(Unloading, AScanTouchesNeitherTheEngineNorTheLog) {
    fs::remove(logPath);
    {
        const ModuleFile module(modulePath);
        Host host;
        const Instance neverInitialised(module.entry(), host);
        EXPECT_FALSE(findPresets(module.entry()).empty());
        EXPECT_EQ(GetModuleHandleW(enginePath.c_str()), nullptr);
    }
    EXPECT_FALSE(fs::exists(logPath));
}

// What a process can run out of.
struct Resources {
    Resources() {
        // Wine does not count a process's handles, so each possible one is tried.
        for (std::uintptr_t value = 4; value < 0x2000; value += 4) {
            DWORD flags = 0;
            handles += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
        }
        std::vector<DWORD> slots;
        for (DWORD slot = 0; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) {
            slots.push_back(slot);
        }
        std::ranges::for_each(slots, TlsFree);
        freeThreadSlots = slots.size();

        std::vector<HANDLE> heaps(64);
        heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
        for (HANDLE heap : heaps) {
            HeapLock(heap);
            for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
                heapBytes += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0 ? entry.cbData : 0;
            }
            HeapUnlock(heap);
        }
    }

    int handles = 0;
    std::size_t freeThreadSlots = 0;
    std::size_t heapBytes = 0;
};

void playSeveralInstances(const clap_plugin_entry_t& entry, const HostWindow& window) {
    Host host;
    const clap_window_t parent{.api = CLAP_WINDOW_API_WIN32, .win32 = window.handle};
    std::list<Instance> instances;
    for (int i = 0; i < 3; ++i) {
        Instance& instance = instances.emplace_back(entry, host);
        ASSERT_TRUE(instance.init() && instance.start());
    }
    // The others must go on without the first.
    instances.pop_front();
    for (const Instance& instance : instances) {
        EXPECT_TRUE(instance.gui().set_parent(instance.plugin, &parent));
        Block block(256, {noteOn(0, 60)});
        std::thread([&] { instance.process(block); }).join();
        EXPECT_GT(peak(block.right), 0.1);
        instance.gui().destroy(instance.plugin);

        // An exception sets up the runtime's per-thread storage, which must not outlive the module either.
        const clap_istream_t failing{
            nullptr, [](const clap_istream_t*, void*, std::uint64_t) -> std::int64_t { throw 1; }};
        EXPECT_FALSE(instance.state().load(instance.plugin, &failing));
    }
    EXPECT_FALSE(findPresets(entry).empty());
}

TEST_F(Unloading, LeavesNothingBehindRoundAfterRound) {
    // Wine's own libraries lose registry handles each time they are loaded, so they stay, as in a real host.
    for (const wchar_t* library : {L"crypt32", L"msi", L"shell32", L"winmm", L"wintrust"}) {
        ASSERT_NE(LoadLibraryW(library), nullptr);
    }
    const HostWindow window;
    std::optional<Resources> afterWarmUp;
    for (int round = 0; round < 12; ++round) {
        playSeveralInstances(ModuleFile(modulePath).entry(), window);
        EXPECT_EQ(GetModuleHandleW(modulePath.filename().c_str()), nullptr);
        EXPECT_EQ(GetModuleHandleW(enginePath.c_str()), nullptr);
        EXPECT_TRUE(readFile(logPath).ends_with("\r\n@"));
        // The system keeps some things from their first use on.
        if (round == 1) {
            afterWarmUp.emplace();
        }
    }
    const Resources atTheEnd;
    EXPECT_LE(atTheEnd.handles, afterWarmUp->handles);
    EXPECT_GE(atTheEnd.freeThreadSlots, afterWarmUp->freeThreadSlots);
    // Leaves room for the system's caches, but not for what GCC's own runtime loses in a single round.
    EXPECT_LT(atTheEnd.heapBytes, afterWarmUp->heapBytes + 65536);
}

} // namespace
