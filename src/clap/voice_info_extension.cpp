#include "clap/callback.h"
#include "clap/extensions.h"
#include "clap/my_plug.h"

#include <algorithm>

constinit const clap_plugin_voice_info_t voiceInfoExtension{
    .get = callback<&my_plug_t::getVoiceInfo>,
};

// CLAP demands 1 <= count <= capacity, while the engine reports how many voices sound: none, or more than 8.
bool my_plug_t::getVoiceInfo(clap_voice_info_t* info) const {
    info->voice_count = std::max(voiceCount.load(), 1U);
    info->voice_capacity = std::max(info->voice_count, nominalVoices);
    info->flags = CLAP_VOICE_INFO_SUPPORTS_OVERLAPPING_NOTES;
    return true;
}
