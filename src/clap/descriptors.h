#pragma once

#include "build_settings.h"
#include "support/product_info.h"
#include "support/text_writer.h"

#include <clap/clap.h>

#include <array>
#include <initializer_list>
#include <string_view>

// How the module names itself to a host. All of it is fixed at compile time, so it is complete whichever
// call comes first, and no thread ever writes it.

using IdText = std::array<char, 256>;

consteval IdText makeIdText(std::initializer_list<std::string_view> parts) {
    IdText text{};
    TextWriter(text).append(parts);
    return text;
}

// Hosts store these ids in projects and preset databases: their blanks and the comma must stay.
inline constexpr IdText pluginIdText = makeIdText({"com.", g_productInfo.vendor, ".", g_productInfo.product});
inline constexpr IdText discoveryPluginIdText = pluginIdText;
inline constexpr IdText providerIdText = makeIdText({"com.trevik.", g_productInfo.product, ".discovery"});

inline constexpr const char* pluginFeatures[] = {CLAP_PLUGIN_FEATURE_INSTRUMENT, nullptr};

inline constexpr clap_plugin_descriptor_t pluginDescriptor{
    .clap_version = CLAP_VERSION_INIT,
    .id = pluginIdText.data(),
    .name = g_productInfo.product,
    .vendor = g_productInfo.vendor,
    .url = settings::helpUrl,
    .manual_url = settings::manualUrl,
    .support_url = settings::helpUrl,
    .version = "2, 1, 3, 2",
    .description = "More FM for the connoisseurs",
    .features = pluginFeatures,
};

inline constexpr clap_preset_discovery_provider_descriptor_t providerDescriptor{
    .clap_version = CLAP_VERSION_INIT,
    .id = providerIdText.data(),
    .name = "Velunta Preset Discoverer",
    .vendor = g_productInfo.vendor,
};
