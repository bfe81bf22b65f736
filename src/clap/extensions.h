/*
 * Declares the callback tables that getExtension hands to the host by id. They hold no instance
 * data, so a callback finds its instance through the plug-in record it is passed.
 */
#pragma once

#include <clap/clap.h>

// One record an extension, shared by all instances.
extern const clap_plugin_audio_ports_t audioPortsExtension;
extern const clap_plugin_gui_t guiExtension;
extern const clap_plugin_latency_t latencyExtension;
extern const clap_plugin_note_ports_t notePortsExtension;
extern const clap_plugin_params_t paramsExtension;
extern const clap_plugin_preset_load_t presetLoadExtension;
extern const clap_plugin_remote_controls_t remoteControlsExtension;
extern const clap_plugin_state_t stateExtension;
extern const clap_plugin_voice_info_t voiceInfoExtension;
