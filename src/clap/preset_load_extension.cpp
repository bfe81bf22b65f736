/*
 * Loads a preset for the host: the location becomes a path with forward slashes, empty for a null
 * location, and the wrapper loads it inside the load fence, whose result is returned.
 */
#include "clap/callback.h"
#include "clap/extensions.h"
#include "clap/my_plug.h"
#include "support/text.h"

constinit const clap_plugin_preset_load_t presetLoadExtension{
    .from_location = callback<&my_plug_t::loadPreset>,
};

bool my_plug_t::loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey) {
    if (!wrapper) {
        return false;
    }
    const std::string path = withForwardSlashes<char>(location != nullptr ? location : "");
    const bool isFile = locationKind == CLAP_PRESET_DISCOVERY_LOCATION_FILE;
    return loadFence.runLoad([&] { return wrapper->loadPreset(isFile, path.c_str(), loadKey); });
}
