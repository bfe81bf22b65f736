/*
 * Plays the host's side of preset discovery: it creates a module's provider and passes what the
 * provider reports to the virtual `onCall`. The provider declares its file type and folder through
 * `record` during `init`, and describes one file at a time through `receiver` during `describe`.
 * `findPresets` relies on that order: a `Collector` first learns the folder and the extension,
 * then gathers the metadata of each matching file.
 */
#include "host/indexer.h"

#include "support/number_text.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace devkit {
namespace {

using IndexerRecord = const clap_preset_discovery_indexer_t*;
using Receiver = const clap_preset_discovery_metadata_receiver_t*;

// The two overloads let `unexpected` serve both kinds of record, which keep their `Indexer` in
// differently named fields.
Indexer& indexerOf(IndexerRecord record) {
    return *static_cast<Indexer*>(record->indexer_data);
}

Indexer& indexerOf(Receiver receiver) {
    return *static_cast<Indexer*>(receiver->receiver_data);
}

// For the functions that the module has no use for.
template <typename Result, typename Record, typename... Arguments>
Result unexpected(Record record, Arguments...) {
    indexerOf(record).onCall({"unexpected"});
    return Result();
}

bool declareFileType(IndexerRecord record, const clap_preset_discovery_filetype_t* type) {
    indexerOf(record).onCall({"declare_filetype", type->file_extension, type->name, type->description});
    return true;
}

bool declareLocation(IndexerRecord record, const clap_preset_discovery_location_t* place) {
    indexerOf(record).onCall({"declare_location", place->location, place->name, NumberText(place->kind),
                              NumberText(place->flags)});
    return true;
}

bool beginPreset(Receiver receiver, const char* name, const char* loadKey) {
    indexerOf(receiver).onCall({"begin_preset", name, loadKey != nullptr ? loadKey : "null"});
    // Read after `onCall`, so an override can still change the answer for the preset that it has
    // just heard of.
    return indexerOf(receiver).wantsPresets;
}

// Keeps the first argument of five calls and ignores the rest. A repeated call overwrites the
// earlier one: after `add_creator` with "A" and then "B", the creator is "B".
class Collector : public Indexer {
public:
    using Indexer::Indexer;

    void onCall(std::initializer_list<std::string_view> words) override {
        const std::pair<std::string_view, std::string*> fields[] = {
            {"declare_filetype", &extension},         {"declare_location", &folder},
            {"begin_preset", &preset.name},           {"add_creator", &preset.creator},
            {"set_description", &preset.description},
        };
        for (const auto& [call, field] : fields) {
            // Index 1 is the first argument, as index 0 is the function's name. Each call named in
            // the table is reported with at least one argument.
            if (call == *words.begin()) {
                *field = words.begin()[1];
            }
        }
    }

    // Without its leading dot, which `findPresets` adds.
    std::string extension;
    std::string folder;
    Preset preset;
};

} // namespace

Indexer::Indexer(const clap_plugin_entry_t& entry)
    : record{
          .clap_version = CLAP_VERSION_INIT,
          .name = "QRVA devkit",
          .vendor = "",
          .url = "",
          .version = "1",
          .indexer_data = this,
          .declare_filetype = declareFileType,
          .declare_location = declareLocation,
          .declare_soundpack = unexpected,
          .get_extension = unexpected,
      },
      receiver{
          .receiver_data = this,
          .on_error = unexpected,
          .begin_preset = beginPreset,
          .add_plugin_id =
              [](Receiver r, const clap_universal_plugin_id_t* id) {
                  indexerOf(r).onCall({"add_plugin_id", id->abi, id->id});
              },
          .set_soundpack_id = unexpected,
          .set_flags = [](Receiver r,
                          std::uint32_t flags) { indexerOf(r).onCall({"set_flags", NumberText(flags)}); },
          .add_creator = [](Receiver r, const char* name) { indexerOf(r).onCall({"add_creator", name}); },
          .set_description = [](Receiver r,
                                const char* text) { indexerOf(r).onCall({"set_description", text}); },
          .set_timestamps = unexpected,
          .add_feature = [](Receiver r,
                            const char* feature) { indexerOf(r).onCall({"add_feature", feature}); },
          .add_extra_info = [](Receiver r, const char* key,
                               const char* text) { indexerOf(r).onCall({"add_extra_info", key, text}); },
      } {
    // A module without this factory leaves `provider` null and ends in the same exception as one
    // whose factory refuses.
    if (const auto* factory = static_cast<const clap_preset_discovery_factory_t*>(
            entry.get_factory(CLAP_PRESET_DISCOVERY_FACTORY_ID))) {
        // Only the first descriptor is used. The provider must not call back from within `create`:
        // the derived object does not exist yet, and `onCall` is still pure virtual.
        provider = factory->create(factory, &record, factory->get_descriptor(factory, 0)->id);
    }
    // A constructor that throws never runs its destructor, so `~Indexer` can count on a provider.
    if (provider == nullptr) {
        throw std::runtime_error("the module did not create its preset provider");
    }
}

Indexer::~Indexer() {
    provider->destroy(provider);
}

bool Indexer::describe(const char* location, std::uint32_t kind) const {
    // The metadata arrives through `receiver` while this call runs, so a caller can read what was
    // collected as soon as it returns.
    return provider->get_metadata(provider, kind, location, &receiver);
}

std::vector<Preset> findPresets(const clap_plugin_entry_t& entry) {
    Collector collector(entry);
    if (!collector.init()) {
        throw std::runtime_error("the module found no folder of factory presets");
    }
    std::vector<Preset> presets;
    // CLAP passes paths as UTF-8. A path built from a plain `std::string` would be read in the
    // system's code page on Windows, and names beyond ASCII could break.
    const std::u8string folder(collector.folder.begin(), collector.folder.end());
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        const std::u8string path = file.path().u8string();
        // Cleared for each file, or one without a creator or description would inherit those of
        // the file before it.
        collector.preset = {};
        collector.preset.location.assign(path.begin(), path.end());
        // With the extension "abc", "x.abc" matches, but "xabc" and "x.ABC" do not. A file that
        // does not match never reaches the provider.
        if (collector.preset.location.ends_with("." + collector.extension) &&
            collector.describe(collector.preset.location.c_str())) {
            presets.push_back(collector.preset);
        }
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::ranges::sort(presets, {}, &Preset::location);
    return presets;
}

} // namespace devkit
