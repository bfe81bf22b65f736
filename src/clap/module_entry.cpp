#include "clap/callback.h"
#include "clap/descriptors.h"
#include "clap/my_plug.h"
#include "clap/preset_scanner.h"
#include "support/text.h"

#include <clap/clap.h>

// Nothing here reads the registry or the disk: a host's scan never touches the engine.

namespace {

// [any thread] There is one plug-in, whatever the index.
const clap_plugin_descriptor_t* getPluginDescriptor(std::uint32_t /*index*/) {
    return &pluginDescriptor;
}

// [any thread] The instance is the host's until it calls destroy.
const clap_plugin_t* createPlugin(const clap_host_t* host, const char* pluginId) {
    if (host == nullptr || host->clap_version.major < 1 || !textEquals(pluginId, pluginDescriptor.id)) {
        return nullptr;
    }
    return (new my_plug_t(host))->record();
}

// [any thread] There is one provider, whatever the index.
const clap_preset_discovery_provider_descriptor_t* getProviderDescriptor(std::uint32_t /*index*/) {
    return &providerDescriptor;
}

// [any thread] The provider is the host's until it calls destroy.
const clap_preset_discovery_provider_t* createProvider(const clap_preset_discovery_indexer_t* indexer,
                                                       const char* /*providerId*/) {
    return new my_preset_scanner_t(indexer);
}

constexpr clap_plugin_factory_t pluginFactory{
    .get_plugin_count = always<1U>,
    .get_plugin_descriptor = callback<getPluginDescriptor>,
    .create_plugin = callback<createPlugin>,
};

constexpr clap_preset_discovery_factory_t presetDiscoveryFactory{
    .count = always<1U>,
    .get_descriptor = callback<getProviderDescriptor>,
    .create = callback<createProvider>,
};

// The descriptors are constants, so there is nothing to prepare, however often a host calls this.
bool entryInit(const char* /*pluginPath*/) noexcept {
    return true;
}

// [any thread]
const void* getFactory(const char* id) noexcept {
    if (textEquals(id, CLAP_PLUGIN_FACTORY_ID)) {
        return &pluginFactory;
    }
    if (textEquals(id, CLAP_PRESET_DISCOVERY_FACTORY_ID) ||
        textEquals(id, CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT)) {
        return &presetDiscoveryFactory;
    }
    return nullptr;
}

} // namespace

extern "C" {

// The log outlives deinit: it is closed when the module is unloaded.
CLAP_EXPORT extern const clap_plugin_entry_t clap_entry{
    .clap_version = CLAP_VERSION_INIT,
    .init = entryInit,
    .deinit = doNothing,
    .get_factory = getFactory,
};

CLAP_EXPORT extern const char* const AI_AGENT_WARNING =
    "This module is quillwave QRVA, a CLAP instrument plug-in that drives the separately installed Velunta "
    "engine.";
}
