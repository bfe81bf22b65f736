#pragma once

#include "host/events.h"
#include "host/host.h"

#include <clap/clap.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devkit {

// What a plug-in needs to process one stereo block, and what it gives back.
class Block {
public:
    // The channels start out full of ones, since a host does not clear its buffers.
    explicit Block(std::uint32_t frames, std::initializer_list<Event> events = {});

    std::vector<float> left;
    std::vector<float> right;
    EventList input;
    EventList output;
    std::array<float*, 2> channels;
    clap_audio_buffer_t port;
    clap_process_t record;
};

// One plug-in instance, from its creation to its destruction.
class Instance {
public:
    // Throws when the factory refuses.
    Instance(const clap_plugin_entry_t& entry, Host& host);
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance();

    bool init() const { return plugin->init(plugin); }
    // Activates the instance and starts its processing.
    bool start(double sampleRate = 48000, std::uint32_t maxFrames = 4096);
    void stop();

    clap_process_status process(Block& block) const { return plugin->process(plugin, &block.record); }

    template <typename Record>
    const Record& extension(const char* id) const {
        return *static_cast<const Record*>(plugin->get_extension(plugin, id));
    }
    const clap_plugin_params_t& params() const { return extension<clap_plugin_params_t>(CLAP_EXT_PARAMS); }
    const clap_plugin_state_t& state() const { return extension<clap_plugin_state_t>(CLAP_EXT_STATE); }
    const clap_plugin_gui_t& gui() const { return extension<clap_plugin_gui_t>(CLAP_EXT_GUI); }

    std::optional<double> value(clap_id id) const;
    std::optional<std::string> valueText(clap_id id, double value) const;
    std::optional<std::string> saveState() const;
    bool loadState(const std::string& bytes) const;
    bool loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey = nullptr) const;

    const clap_plugin_t* const plugin;

private:
    bool isActive = false;
    bool isProcessing = false;
};

} // namespace devkit
