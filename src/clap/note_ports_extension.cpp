#include "clap/callback.h"
#include "clap/extensions.h"
#include "support/text.h"

namespace {

// [main thread] One input and no output.
std::uint32_t countNotePorts(bool isInput) {
    return isInput ? 1 : 0;
}

// [main thread]
bool getNotePort(std::uint32_t index, bool isInput, clap_note_port_info_t* info) {
    if (index >= countNotePorts(isInput)) {
        return false;
    }
    info->id = 0;
    info->supported_dialects = CLAP_NOTE_DIALECT_MIDI | CLAP_NOTE_DIALECT_MIDI_MPE;
    info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;
    // Hosts may have stored their routing under this name.
    copyText(info->name, "My Port Name");
    return true;
}

} // namespace

constinit const clap_plugin_note_ports_t notePortsExtension{
    .count = callback<countNotePorts>,
    .get = callback<getNotePort>,
};
