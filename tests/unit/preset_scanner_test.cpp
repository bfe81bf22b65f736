#include "fixtures.h"

using namespace std::string_literals;

namespace {

const Texts opening{"begin_preset|Bass/Deep|null", "set_flags|1",
                    "add_plugin_id|clap|com.Trevik Sound Works, Inc.quillwave QRVA",
                    "add_feature|instrument"};

class PresetScanner : public OnFakePlatform {
protected:
    const std::string path = fake::presetsFolder + "/Bass/Deep.veluntax";
    RecordingIndexer indexer{clap_entry};
};

TEST_F(PresetScanner, DeclaresTheFactoryFolderOnlyWhenItExists) {
    EXPECT_TRUE(indexer.init());
    EXPECT_EQ(indexer.takeCalls(), (Texts{"declare_filetype|veluntax|quillwave QRVA|",
                                          "declare_location|" + fake::presetsFolder + "|factory|0|1"}));
    system.registry.clear();
    EXPECT_FALSE(indexer.init());
    EXPECT_EQ(indexer.takeCalls(), Texts{});
    EXPECT_EQ(system.boxes, Texts{});
    EXPECT_EQ(system.trace, Texts{});
}

TEST(ProviderFactory, AProviderHasItsIdsBeforeAnyDescriptorWasAskedFor) {
    inFreshProcess([] {
        const auto* factory = static_cast<const clap_preset_discovery_factory_t*>(
            clap_entry.get_factory(CLAP_PRESET_DISCOVERY_FACTORY_ID));
        const clap_preset_discovery_provider_t* provider = factory->create(factory, nullptr, "any id");
        EXPECT_STREQ(provider->desc->id, "com.trevik.quillwave QRVA.discovery");
        EXPECT_EQ(provider->get_extension(provider, "any"), nullptr);
        provider->destroy(nullptr);

        // The id for its presets, too.
        static std::string pluginId;
        clap_preset_discovery_metadata_receiver_t receiver{};
        receiver.begin_preset = [](auto...) { return true; };
        receiver.set_flags = [](auto...) {};
        receiver.add_feature = [](auto...) {};
        receiver.add_plugin_id = [](auto, const clap_universal_plugin_id_t* id) { pluginId = id->id; };
        provider->get_metadata(provider, 0, "com.x/y", &receiver);
        EXPECT_EQ(pluginId, "com.Trevik Sound Works, Inc.quillwave QRVA");
        provider->destroy(provider);
    });
}

TEST_F(PresetScanner, ReportsTheTagsOfAFile) {
    const std::string vendor = "add_creator|Trevik Sound Works, Inc";
    const std::pair<fake::File, Texts> cases[] = {
        {{R"(NKSi-preview value="p" NKSi-Character value="c" NKSi-mode value="m" NKSi-subtype value="s" )"
          R"(NKSi-type value="t" Comment value=" a &amp; b " Author value="Zoë")"},
         {"add_creator|Zoë", "set_description| a &amp; b ", "add_feature|t", "add_extra_info|category|t",
          "add_extra_info|subtype|s", "add_extra_info|mode|m", "add_extra_info|mode|c",
          "add_extra_info|preview|p"}},
        {{R"(Author value="" NKSi-type value="")"}, {vendor}},
        {{R"(Author value="first" Author value="last")"}, {"add_creator|first"}},
        {{R"(author value="x")"}, {vendor}},
        {{R"(<Comment/><Other value="later"/>)"}, {vendor, "set_description|later"}},
        {{R"(Author value="never closed)"}, {vendor}},
        {{"<\0Author value=\"x\""s}, {vendor}},
        {{}, {}},
        {{.bytes = R"(Author value="x")", .opens = false}, {}},
    };
    for (const auto& [file, tags] : cases) {
        system.files[path] = file;
        std::string location = path;
        std::ranges::replace(location, '/', '\\');
        EXPECT_TRUE(indexer.describe(location.c_str()));
        Texts expected = opening;
        expected.insert(expected.end(), tags.begin(), tags.end());
        EXPECT_EQ(indexer.takeCalls(), expected) << file.bytes;
    }
}

TEST_F(PresetScanner, SkipsWhatIsNoBrowsablePreset) {
    EXPECT_FALSE(indexer.describe(path.c_str(), CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN));
    for (const char* location :
         {static_cast<const char*>(nullptr), "", "C:/x.veluntax", "C:/com.x/A - Init.veluntax",
          "C:/com.x/- Init/A.veluntax", "C:/com.x/v1.0 - Init"}) {
        EXPECT_FALSE(indexer.describe(location)) << location;
    }
    EXPECT_EQ(indexer.takeCalls(), Texts{});
}

TEST_F(PresetScanner, AnInstallPathHidesNoPreset) {
    EXPECT_TRUE(indexer.describe(
        "C:/Telecom.Inc/Audio - Initial/Presets/com.Trevik.Velunta.quillwave QRVA/Bass/Deep.veluntax"));
    EXPECT_EQ(indexer.takeCalls(), opening);
}

TEST_F(PresetScanner, ARefusedPresetGetsNoFurtherCall) {
    indexer.wantsPresets = false;
    EXPECT_TRUE(indexer.describe(path.c_str()));
    EXPECT_EQ(indexer.takeCalls(), Texts{opening.front()});
}

} // namespace
