#pragma once

#include <clap/clap.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace devkit {

// Drives a module's preset-discovery provider, as a host's indexer does.
class Indexer {
public:
    // Throws when the factory refuses.
    explicit Indexer(const clap_plugin_entry_t& entry);
    Indexer(const Indexer&) = delete;
    Indexer& operator=(const Indexer&) = delete;
    virtual ~Indexer();

    bool init() const { return provider->init(provider); }
    bool describe(const char* location, std::uint32_t kind = CLAP_PRESET_DISCOVERY_LOCATION_FILE) const;

    // Hears of each call from the provider: the function's name, then its arguments.
    virtual void onCall(std::initializer_list<std::string_view> words) = 0;

    // What begin_preset answers.
    bool wantsPresets = true;
    const clap_preset_discovery_provider_t* provider = nullptr;

private:
    const clap_preset_discovery_indexer_t record;
    const clap_preset_discovery_metadata_receiver_t receiver;
};

struct Preset {
    std::string location;
    std::string name;
    std::string creator;
    std::string description;
};

// The presets in the folder that the provider declares, by location. Throws when it declares none.
std::vector<Preset> findPresets(const clap_plugin_entry_t& entry);

} // namespace devkit
