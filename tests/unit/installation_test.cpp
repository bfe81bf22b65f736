/*
 * Checks how the module finds its content folder, engine and presets through the registry, and how
 * a preset location splits into bundle and name. Tests fill the fake registry and file system,
 * call the lookup functions directly without making a plug-in, and compare the paths and the
 * message boxes. The registry view is decided once in a process, so each of its cases runs in a
 * fresh one.
 */
#include "fixtures.h"

#include "support/installation.h"
#include "support/preset_location.h"

using namespace std::string_literals;

namespace {

using Installation = OnFakePlatform;

TEST(RegistryView, Is64BitOnlyUnderWow64OnXpOrLater) {
    using Version = platform::WindowsVersion;
    // 0x20019 is KEY_READ, and 0x20119 adds KEY_WOW64_64KEY. Version 5.1 gets the extra flag and
    // 5.0 does not; an unknown version counts as too old.
    const struct {
        std::optional<Version> version;
        bool isWow64;
        std::uint32_t mask;
    } cases[] = {
        {Version{true, 10, 0}, false, 0x20019}, {Version{true, 6, 0}, true, 0x20119},
        {Version{true, 5, 1}, true, 0x20119},   {Version{true, 5, 0}, true, 0x20019},
        {Version{false, 6, 0}, true, 0x20019},  {std::nullopt, true, 0x20019},
    };
    for (const auto& row : cases) {
        inFreshProcess([&row] {
            fake::system().version = row.version;
            fake::system().isWow64 = row.isWow64;
            readBaseDir(&g_productInfo);
            EXPECT_EQ(fake::system().lastAccessMask, row.mask);

            // Turning the answer round must change nothing: the second function reuses the
            // decision that the first one caused.
            fake::system().isWow64 = !row.isWow64;
            readEnginePath(false);
            EXPECT_EQ(fake::system().lastAccessMask, row.mask) << "decided once";
        });
    }
}

TEST_F(Installation, ContentFolderIsReadUpToItsNulOrItsEnd) {
    const std::u16string longest(259, u'a');
    // Up to 260 characters fit, with or without a NUL among them: 259 and a NUL or 260 without one
    // are read whole, but 260 and a NUL give an empty folder. The s suffix keeps the characters
    // after the embedded NUL in the literal, so the first case really has something to cut off.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"C:\\Content\\Ü\0junk"s, u"C:/Content/Ü"},
        {u"C:\\no nul", u"C:/no nul"},
        {longest + u'\0', longest},
        {longest + u'a', longest + u'a'},
        {longest + u'a' + u'\0', u""},
        {u"", u""},
    };
    for (const auto& [value, folder] : cases) {
        system.registry[fake::baseDirValue] = value;
        EXPECT_EQ(readBaseDir(&g_productInfo), folder);
    }
    EXPECT_EQ(system.boxes, Texts{});
}

TEST_F(Installation, EnginePathFollowsTheKindAndTheProcessor) {
    const std::string key = "Software\\Trevik Sound Works, Inc\\";
    // The argument picks the product's key, true for Orlo and false for Velunta, and the
    // architecture picks the value's name. Unlike the registry view, the architecture is looked up
    // anew in each call.
    system.registry[key + "Orlo|path_x64"] = fake::stored("old\\x64");
    system.registry[key + "Velunta|path_arm64x"] = fake::stored("new\\arm");
    EXPECT_EQ(readEnginePath(false), u"C:\\Engine\\engine.dll");
    EXPECT_EQ(readEnginePath(true), u"old\\x64");
    system.architecture = platform::Architecture::Arm64x;
    EXPECT_EQ(readEnginePath(false), u"new\\arm");
}

TEST_F(Installation, OnlyAMissingEnginePathIsShownToTheUser) {
    system.registry[fake::enginePathValue] = fake::stored("");
    // This value exists but is empty, which gives an empty path quietly. The Orlo value that true
    // asks for does not exist, and that brings up the box.
    EXPECT_EQ(readEnginePath(false), u"");
    EXPECT_EQ(system.boxes, Texts{});
    EXPECT_EQ(readEnginePath(true), u"");
    EXPECT_EQ(system.boxes,
              Texts{"Velunta Engine|Can't find Velunta Engine install directory, please reinstall product"});
}

TEST_F(Installation, PresetsFolderMustBeADirectoryBelowTheContent) {
    EXPECT_EQ(toUtf8(findPresetsFolder()), fake::presetsFolder);
    system.files[fake::presetsFolder].isDirectory = false;
    EXPECT_EQ(findPresetsFolder(), u"");
    system.registry.clear();
    // With no content folder, joining the parts would give just this path below the root. It
    // exists here to show that the search stops earlier.
    system.files["/Presets/com.Trevik.Velunta.quillwave QRVA"].isDirectory = true;
    EXPECT_EQ(findPresetsFolder(), u"");
}

TEST(BundleId, OfTheOlderEngineLacksTheProduct) {
    // A copy, because the other tests share the global record.
    ProductInfo older = g_productInfo;
    older.engineKind = 0;
    EXPECT_EQ(engineBundleId(&older), "com.Trevik.Orlo");
}

TEST(PresetLocation, SplitsIntoBundleAndName) {
    const std::string own = "com.Trevik.Velunta.quillwave QRVA";
    // Expected texts read bundle|name|id. A leading number becomes the id even when the location
    // is refused, while bundle and name then stay untouched. Without a folder of the product's
    // own, the bundle starts at "com.", even in the middle of a folder's name: Telecom.Inc gives
    // com.Inc. If the product's folder occurs twice, the last one counts.
    const std::pair<std::string, std::string> cases[] = {
        {"C:/P/Presets/" + own + "/Bass/Deep.veluntax", own + "|Bass/Deep|0"},
        {"123/com.x.y/Name.v2.ext", "com.x.y|Name.v2|123"},
        {"/data/com.x.y/Name", "com.x.y|Name|9"},
        {"C:/com.x.y/.hidden", "com.x.y||0"},
        {"C:/com.x.y/", "com.x.y||0"},
        // A dot in a folder's name is no extension.
        {"C:/com.x.y/Vol.2/Pad", "com.x.y|Vol.2/Pad|0"},
        {"C:/com.x.y/Vol.2/Pad.ext", "com.x.y|Vol.2/Pad|0"},
        // The product's own folder wins over an earlier "com.", but only as a whole folder.
        {"C:/Telecom.Inc/" + own + "/Pad.veluntax", own + "|Pad|0"},
        {"C:/" + own + "/Presets/" + own + "/Pad.veluntax", own + "|Pad|0"},
        {"C:/Telecom.Inc/" + own + " 2/Pad", "com.Inc|" + own + " 2/Pad|0"},
        {"C:/Telecom.Inc/my" + own + "/Pad", "com.Inc|my" + own + "/Pad|0"},
        {"C:/com.x.y", "refused ?|?|0"},
        {"7/Presets/x.veluntax", "refused ?|?|7"},
        {"", "refused ?|?|9"},
    };
    for (const auto& [location, expected] : cases) {
        // The question marks and the 9 are marks that show which outputs the function left alone.
        std::string bundle = "?";
        std::string name = "?";
        std::uint32_t id = 9;
        const bool found = parsePresetLocation(location.c_str(), bundle, name, id, true);
        EXPECT_EQ((found ? "" : "refused ") + bundle + '|' + name + '|' + std::to_string(id), expected)
            << location;
    }
}

} // namespace
