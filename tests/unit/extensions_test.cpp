/*
 * Checks the extension tables the plug-in offers its host: ports, latency, editor, voice info,
 * preset loading and remote-control pages. Each test fetches a table from the instance that the
 * fixture has initialised and calls its function pointers directly with the raw plug-in pointer.
 * The fake engine's answers and reports steer the results, and its recorded calls show which
 * requests got through. The last test builds the expected control pages by rule and compares them
 * with those of a plug-in whose init failed.
 */
#include "fixtures.h"

#include <cstring>

namespace {

using Extensions = WithPlugin;

TEST_F(Extensions, PortsAreOneNoteInputAndOneStereoOutputWithoutLatency) {
    const auto& audio = instance->extension<clap_plugin_audio_ports_t>(CLAP_EXT_AUDIO_PORTS);
    clap_audio_port_info_t output{};
    EXPECT_TRUE(audio.count(plugin, true) == 0 && audio.count(plugin, false) == 1);
    EXPECT_FALSE(audio.get(plugin, 0, true, &output) || audio.get(plugin, 1, false, &output));
    ASSERT_TRUE(audio.get(plugin, 0, false, &output));
    EXPECT_EQ((Texts{output.name, output.port_type}), (Texts{"main", "stereo"}));
    // Flag 1 is CLAP_AUDIO_PORT_IS_MAIN. ~0U is CLAP_INVALID_ID, so the output names no input to
    // share a buffer with.
    EXPECT_EQ((std::vector{output.id, output.flags, output.channel_count, output.in_place_pair}),
              (std::vector{0U, 1U, 2U, ~0U}));

    const auto& notes = instance->extension<clap_plugin_note_ports_t>(CLAP_EXT_NOTE_PORTS);
    clap_note_port_info_t input{};
    EXPECT_TRUE(notes.count(plugin, true) == 1 && notes.count(plugin, false) == 0);
    EXPECT_FALSE(notes.get(plugin, 0, false, &input) || notes.get(plugin, 1, true, &input));
    ASSERT_TRUE(notes.get(plugin, 0, true, &input));
    EXPECT_STREQ(input.name, "My Port Name");
    // 6 is the MIDI bit 2 plus the MPE bit 4; the preferred dialect is a single bit, plain MIDI.
    EXPECT_EQ((std::vector{input.id, input.supported_dialects, input.preferred_dialect}),
              (std::vector{0U, 6U, 2U}));

    EXPECT_EQ(instance->extension<clap_plugin_latency_t>(CLAP_EXT_LATENCY).get(plugin), 0U);
}

TEST_F(Extensions, OnlyAnEmbeddedWin32EditorIsAccepted) {
    const clap_plugin_gui_t& gui = instance->gui();
    const char* preferred = nullptr;
    bool isFloating = true;
    ASSERT_TRUE(gui.get_preferred_api(plugin, &preferred, &isFloating));
    // Both functions take an API name and a floating flag, so the same cases run through both.
    for (const auto accepts : {gui.is_api_supported, gui.create}) {
        EXPECT_TRUE(accepts(plugin, preferred, isFloating));
        EXPECT_FALSE(accepts(plugin, "win32", true));
        EXPECT_FALSE(accepts(plugin, "x11", false) || accepts(plugin, "WIN32", false) ||
                     accepts(plugin, nullptr, false));
    }
    // Even a successful create sends the engine nothing. The next test shows that the first size
    // query creates its editor.
    EXPECT_EQ(engine.takeCalls(), Texts{});
}

TEST_F(Extensions, EditorSizeIsTheEnginesAndCannotBeSet) {
    const clap_plugin_gui_t& gui = instance->gui();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    EXPECT_TRUE(gui.get_size(plugin, &width, &height));
    // adjust_size gets the variables that get_size has filled, so the 500 by 300 below also shows
    // that a refused call leaves them alone.
    EXPECT_FALSE(gui.can_resize(plugin) || gui.adjust_size(plugin, &width, &height) ||
                 gui.set_size(plugin, 1, 1));
    clap_gui_resize_hints_t hints{};
    EXPECT_FALSE(gui.get_resize_hints(plugin, &hints) || gui.set_transient(plugin, nullptr));
    EXPECT_EQ(std::pair(width, height), std::pair(500U, 300U));
    EXPECT_EQ(engine.takeCalls(), (Texts{"EDITOR_CREATE to=0 p1 p2 v=1", "EDITOR_GET_SIZE to=2 p1 p2"}));

    engine.answers[ENGINE_EDITOR_GET_SIZE] = 1;
    EXPECT_FALSE(gui.get_size(plugin, &width, &height));
    // A failed query must overwrite the 500 and 300 left from above with zeros.
    EXPECT_EQ(width + height, 0U);
}

TEST_F(Extensions, SetParentFailsWhenTheEngineDoesNotOpenItsEditor) {
    const clap_window_t window{};
    // A zeroed window is no obstacle when the engine opens its editor, so the failure comes from
    // this answer.
    engine.answers[ENGINE_EDITOR_OPEN] = 1;
    EXPECT_FALSE(instance->gui().set_parent(plugin, &window));
}

TEST_F(Extensions, VoiceCountLiesBetweenOneAndTheCapacity) {
    const auto voices = [this] {
        clap_voice_info_t info{};
        EXPECT_TRUE(instance->extension<clap_plugin_voice_info_t>(CLAP_EXT_VOICE_INFO).get(plugin, &info));
        EXPECT_EQ(info.flags, 1U);
        return std::to_string(info.voice_count) + " of " + std::to_string(info.voice_capacity);
    };
    EXPECT_EQ(voices(), "8 of 8");
    // Reports of 0 and -1 are raised to 1. A report of 16 lifts the capacity to 16, and the next
    // one brings it back to 8, so the capacity follows the latest report and keeps no peak.
    for (const auto& [reported, expected] :
         {std::pair{0, "1 of 8"}, {3, "3 of 8"}, {16, "16 of 16"}, {-1, "1 of 8"}}) {
        engine.report(HOST_VOICE_COUNT_CHANGED, {.i2 = reported});
        EXPECT_EQ(voices(), expected);
    }
}

TEST_F(Extensions, PresetLocationsMayHaveBackslashesAndLoadKeysStayAsTheyAre) {
    // Location kind 0 reads the path and ignores the load key. The folder com.x.y is the bundle,
    // the slashes are turned and the extension goes, which leaves Bass/Deep.
    EXPECT_TRUE(instance->loadPreset(0, "C:\\com.x.y\\Bass\\Deep.veluntax", "com.other/key"));
    EXPECT_STREQ(engine.preset.presetPath, "Bass/Deep");
    // Kind 1 reads the load key. Only the part up to the slash is cut off; backslash and extension
    // stay.
    EXPECT_TRUE(instance->loadPreset(1, nullptr, "com.x.y/Bass\\Deep.veluntax"));
    EXPECT_STREQ(engine.preset.presetPath, "Bass\\Deep.veluntax");
    EXPECT_FALSE(instance->loadPreset(0, nullptr, "com.x.y/Deep"));
    EXPECT_EQ(host.takeCalls(), Texts{});
}

using Page = std::pair<std::string, std::vector<int>>;

// The pages as the instrument's layout implies them, where the module has a plain table.
std::vector<Page> pagesByLayout() {
    // Each side gives 1 + 4 * 3 + 2 = 15 pages and the FM loop 8, so 38 pages in all.
    std::vector<Page> pages;
    const auto add = [&pages](const std::string& name, int base, std::vector<int> ids) {
        // A negative id marks an empty place and must not be shifted: with base 185, {2, -1, 3}
        // becomes {187, -1, 188}.
        std::ranges::transform(ids, ids.begin(), [base](int id) { return id < 0 ? id : base + id; });
        ids.resize(8, -1);
        pages.emplace_back(name, ids);
    };
    for (const auto& [side, base] : {std::pair<std::string, int>{"A:", 0}, {"B:", 220}}) {
        add(side + "Patch", base,
            base == 0 ? std::vector{160, 161, 170, -1, 457, 456, 460} : std::vector{160, 161, 170});
        for (int i = 0; i < 4; ++i) {
            // The numbers run backwards: i = 0 is OP4 at the base, i = 3 is OP1 at base + 120.
            const std::string name = side + "OP" + std::to_string(4 - i);
            add(name, base + 40 * i, {20, 0, 11, 12, 8, 14, 13});
            add(name + " Env", base + 40 * i, {3, 4, 5, 6, 7, 10, 15});
            add(name + " Tune", base + 40 * i, {1, 2, 9, 16, 17, 18, 19});
        }
        add(side + "LFO", base + 162, {0, 1, 2, 3, 4, 5, 6, 7});
        add(side + "Pitch EG", base + 185, {0, 1, 2, -1, 3, 4, 5});
    }
    for (int i = 0; i < 8; ++i) {
        // For i = 2, c is 544 and the page holds 544, 548, 549, 550, 551, 450, 442 and 555.
        const int c = 512 + 16 * i;
        add("FM " + std::to_string(i + 1), 0, {c, c + 4, c + 5, c + 6, c + 7, 448 + i, 440 + i, c + 11});
    }
    return pages;
}

TEST_F(Extensions, RemoteControlPagesFollowTheInstrumentsLayoutEvenWithoutAnEngine) {
    createPluginWithoutEngine();
    const auto& controls = instance->extension<clap_plugin_remote_controls_t>(CLAP_EXT_REMOTE_CONTROLS);
    std::vector<Page> pages;
    clap_remote_controls_page_t page;
    for (std::uint32_t i = 0; i < controls.count(plugin); ++i) {
        // Filled with ones so that a field the module forgets to write is not zero by chance.
        std::memset(&page, 1, sizeof(page));
        ASSERT_TRUE(controls.get(plugin, i, &page));
        EXPECT_TRUE(page.page_id == i && !page.is_for_preset && page.section_name[0] == 0 &&
                    page.page_name[255] == 0);
        // The conversion to int turns CLAP_INVALID_ID into the -1 that the layout uses for an
        // empty place.
        pages.emplace_back(page.page_name,
                           std::vector<int>(std::begin(page.param_ids), std::end(page.param_ids)));
    }
    EXPECT_EQ(pages, pagesByLayout());
    EXPECT_FALSE(controls.get(plugin, 38, &page) || controls.get(plugin, 0, nullptr));
}

} // namespace
