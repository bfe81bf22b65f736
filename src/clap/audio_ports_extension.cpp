/*
 * Describes the plug-in's audio ports to the host through CLAP's audio-ports table.
 */
#include "clap/callback.h"
#include "clap/extensions.h"
#include "support/text.h"

namespace {

// [main thread] One stereo output and no input.
std::uint32_t countAudioPorts(bool isInput) {
    return isInput ? 0 : 1;
}

// [main thread]
bool getAudioPort(std::uint32_t index, bool isInput, clap_audio_port_info_t* info) {
    // Index 0 passes for the output only; for inputs the count is 0, so `info` stays untouched.
    if (index >= countAudioPorts(isInput)) {
        return false;
    }
    info->id = 0;
    copyText(info->name, "main");
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = 2;
    info->port_type = CLAP_PORT_STEREO;
    // There is no input to share a buffer with.
    info->in_place_pair = CLAP_INVALID_ID;
    return true;
}

} // namespace

constinit const clap_plugin_audio_ports_t audioPortsExtension{
    .count = callback<countAudioPorts>,
    .get = callback<getAudioPort>,
};
