#pragma once

#include "engine/orlo_wrapper_holder.h"

#include <clap/clap.h>

#include <cstdint>

// Indexes the factory presets for a host. It needs the registry and the files, but never the engine.
// Providers share nothing that changes, so each may run on a thread of its own.
class my_preset_scanner_t : public trevik::ORLOWrapperHolder, public clap_preset_discovery_provider {
public:
    explicit my_preset_scanner_t(const clap_preset_discovery_indexer_t* owner) noexcept;

    // Declares the file type and the factory folder. False, silently, when that folder does not exist.
    bool init();

    // Reports the preset in one file. False when nothing was reported.
    bool getMetadata(std::uint32_t locationKind, const char* location,
                     const clap_preset_discovery_metadata_receiver_t* receiver) const;

private:
    // The host's; it outlives the provider.
    const clap_preset_discovery_indexer_t* const indexer;
    char presetsFolderText[1024]{};
    const clap_preset_discovery_location_t factoryPresetLocation;
};

inline my_preset_scanner_t& ownerOf(const clap_preset_discovery_provider_t* provider) noexcept {
    return *static_cast<my_preset_scanner_t*>(provider->provider_data);
}
