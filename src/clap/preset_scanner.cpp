/*
 * Tells a host's preset browser about the factory presets. init() finds their folder and declares
 * it to the indexer together with the file type. getMetadata() then takes one file at a time,
 * derives the preset's name from its path, reads further details from tags inside the file and
 * hands each to the receiver. The scanner is itself the provider struct that the host holds, and
 * it lives until the host calls destroy.
 */
#include "clap/preset_scanner.h"

#include "clap/callback.h"
#include "clap/descriptors.h"
#include "support/installation.h"
#include "support/preset_location.h"
#include "support/text.h"
#include "support/whole_file.h"

namespace {

constexpr auto nowhere = std::string_view::npos;

constexpr clap_preset_discovery_filetype_t presetFileType{
    .name = g_productInfo.product,
    .description = "",
    .file_extension = "veluntax",
};

constexpr clap_universal_plugin_id_t presetPluginId{.abi = "clap", .id = discoveryPluginIdText.data()};

// A tag to look for in the file, and the key under which the host gets its value. Two tags share
// the key "mode", so a file with both reports it twice.
struct ExtraInfoTag {
    std::string_view tag;
    const char* key;
};

constexpr ExtraInfoTag extraInfoTags[] = {
    {"NKSi-type", "category"},  {"NKSi-subtype", "subtype"}, {"NKSi-mode", "mode"},
    {"NKSi-Character", "mode"}, {"NKSi-preview", "preview"},
};

// The first value after the tag's name, even when that belongs to a later element. Empty when there is none.
std::string findTagValue(std::string_view text, std::string_view tag) {
    constexpr std::string_view opening = "value=\"";
    // A missing tag needs no check of its own: the inner search then gives npos, and a search from
    // there finds nothing.
    const std::size_t found = text.find(opening, text.find(tag));
    if (found == nowhere) {
        return {};
    }
    text.remove_prefix(found + opening.size());
    const std::size_t end = text.find('"');
    // A value without a closing quote counts as missing.
    return std::string(end != nowhere ? text.substr(0, end) : "");
}

void readPresetFileTags(const clap_preset_discovery_metadata_receiver_t* receiver, const std::string& path) {
    std::vector<char> bytes;
    // An unreadable or empty file only costs the details: the preset has already been reported by
    // name.
    if (!readWholeFile(toUtf16(path), bytes) || bytes.empty()) {
        return;
    }
    // The search ends at the first zero byte, or at the end of the file when there is none.
    const std::string_view text(bytes.begin(), std::ranges::find(bytes, '\0'));

    const std::string author = findTagValue(text, "Author");
    receiver->add_creator(receiver, author.empty() ? g_productInfo.vendor : author.c_str());
    if (const std::string comment = findTagValue(text, "Comment"); !comment.empty()) {
        receiver->set_description(receiver, comment.c_str());
    }
    // The type is reported twice: here as a feature, and below as the extra info "category".
    if (const std::string type = findTagValue(text, "NKSi-type"); !type.empty()) {
        receiver->add_feature(receiver, type.c_str());
    }
    for (const auto& [tag, key] : extraInfoTags) {
        if (const std::string value = findTagValue(text, tag); !value.empty()) {
            receiver->add_extra_info(receiver, key, value.c_str());
        }
    }
}

// False for a path outside any bundle, and for the blank starting points that are no presets to browse.
bool findPresetName(const std::string& path, std::string& presetName) {
    std::string bundleId;
    std::string belowBundle;
    std::uint32_t numericId = 0;
    // The path is parsed twice, with a different last argument. The first result is only searched
    // for "- Init"; the second becomes the name.
    return parsePresetLocation(path.c_str(), bundleId, belowBundle, numericId, false) &&
           belowBundle.find("- Init") == nowhere &&
           parsePresetLocation(path.c_str(), bundleId, presetName, numericId, true);
}

void destroyProvider(const clap_preset_discovery_provider_t* provider) noexcept {
    if (provider != nullptr) {
        // Frees the very object that `provider` is part of, so the scanner must come from `new`
        // and the pointer is dead afterwards.
        delete &ownerOf(provider);
    }
}

} // namespace

// The provider data and the location's text both point into this object, so a copy would still
// refer to the original. The location's text is empty until init() fills it.
my_preset_scanner_t::my_preset_scanner_t(const clap_preset_discovery_indexer_t* owner) noexcept
    : clap_preset_discovery_provider{
          .desc = &providerDescriptor,
          .provider_data = this,
          .init = callback<&my_preset_scanner_t::init>,
          .destroy = destroyProvider,
          .get_metadata = callback<&my_preset_scanner_t::getMetadata>,
          .get_extension = always<nullptr>,
      },
      indexer(owner), factoryPresetLocation{
                          .flags = CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT,
                          .name = "factory",
                          .kind = CLAP_PRESET_DISCOVERY_LOCATION_FILE,
                          .location = presetsFolderText,
                      } {}

bool my_preset_scanner_t::init() {
    const std::u16string folder = findPresetsFolder();
    if (folder.empty()) {
        return false;
    }
    // Must precede declare_location(), because the declared location points to this buffer.
    copyText(presetsFolderText, toUtf8(folder));
    indexer->declare_filetype(indexer, &presetFileType);
    indexer->declare_location(indexer, &factoryPresetLocation);
    return true;
}

bool my_preset_scanner_t::getMetadata(std::uint32_t locationKind, const char* location,
                                      const clap_preset_discovery_metadata_receiver_t* receiver) const {
    if (locationKind != CLAP_PRESET_DISCOVERY_LOCATION_FILE || location == nullptr) {
        return false;
    }
    const std::string path = withForwardSlashes<char>(location);
    std::string presetName;
    if (!findPresetName(path, presetName)) {
        return false;
    }
    // A host that refuses the preset wants no more of it, which is not an error.
    if (receiver->begin_preset(receiver, presetName.c_str(), nullptr)) {
        // These calls describe the preset that begin_preset() opened, so they may not come before
        // it.
        receiver->set_flags(receiver, CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
        receiver->add_plugin_id(receiver, &presetPluginId);
        receiver->add_feature(receiver, CLAP_PLUGIN_FEATURE_INSTRUMENT);
        readPresetFileTags(receiver, path);
    }
    return true;
}
