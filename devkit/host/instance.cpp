/*
 * Creates a plug-in through its module's factory, takes it through activation and processing, and
 * prepares the buffers and events of a block. `Instance` remembers how far `start` got, and
 * `stop`, which the destructor also calls, undoes just those steps in reverse. The parameter and
 * state helpers turn a refusal by the plug-in into an empty optional or false.
 */
#include "host/instance.h"

#include "host/streams.h"

#include <stdexcept>
#include <utility>

namespace devkit {
namespace {

// Takes the factory's first descriptor. The plug-in receives the address of `host.record`, so the
// `Host` must outlive the `Instance`.
const clap_plugin_t* create(const clap_plugin_entry_t& entry, Host& host) {
    const auto* factory =
        static_cast<const clap_plugin_factory_t*>(entry.get_factory(CLAP_PLUGIN_FACTORY_ID));
    const clap_plugin_t* plugin =
        factory != nullptr
            ? factory->create_plugin(factory, &host.record, factory->get_plugin_descriptor(factory, 0)->id)
            : nullptr;
    if (plugin == nullptr) {
        throw std::runtime_error("the module did not create its plug-in");
    }
    return plugin;
}

} // namespace

// `record` points to `port`, `port` to `channels`, and `channels` into the two vectors. The
// vectors must therefore be declared before `channels` and must not be resized later.
Block::Block(std::uint32_t frames, std::initializer_list<Event> events)
    : left(frames, 1.0F), right(frames, 1.0F), input(events), channels{left.data(), right.data()},
      port{
          .data32 = channels.data(), .data64 = nullptr, .channel_count = 2, .latency = 0, .constant_mask = 0},
      record{
          .steady_time = -1,
          .frames_count = frames,
          .transport = nullptr,
          .audio_inputs = nullptr,
          .audio_outputs = &port,
          .audio_inputs_count = 0,
          .audio_outputs_count = 1,
          .in_events = &input.in,
          .out_events = &output.out,
      } {}

Instance::Instance(const clap_plugin_entry_t& entry, Host& host) : plugin(create(entry, host)) {}

Instance::~Instance() {
    stop();
    plugin->destroy(plugin);
}

bool Instance::start(double sampleRate, std::uint32_t maxFrames) {
    isActive = plugin->activate(plugin, sampleRate, 1, maxFrames);
    // If this step fails, `isActive` stays true, so that `stop` still deactivates the plug-in.
    isProcessing = isActive && plugin->start_processing(plugin);
    return isProcessing;
}

void Instance::stop() {
    // The flag is cleared as it is tested, so a second `stop`, such as the destructor's, does
    // nothing.
    if (std::exchange(isProcessing, false)) {
        plugin->stop_processing(plugin);
    }
    if (std::exchange(isActive, false)) {
        plugin->deactivate(plugin);
    }
}

std::optional<double> Instance::value(clap_id id) const {
    double result = 0;
    return params().get_value(plugin, id, &result) ? std::optional(result) : std::nullopt;
}

std::optional<std::string> Instance::valueText(clap_id id, double value) const {
    char text[CLAP_NAME_SIZE];
    // The buffer is uninitialised, so it is read only when the plug-in reports success.
    return params().value_to_text(plugin, id, value, text, sizeof(text)) ? std::optional<std::string>(text)
                                                                         : std::nullopt;
}

std::optional<std::string> Instance::saveState() const {
    // The stream moves at most 4096 bytes a call, so a plug-in has to loop: 10000 bytes take calls
    // of 4096, 4096 and 1808.
    MemoryStream stream;
    return state().save(plugin, &stream.out) ? std::optional(stream.bytes) : std::nullopt;
}

bool Instance::loadState(const std::string& bytes) const {
    MemoryStream stream(bytes);
    return state().load(plugin, &stream.in);
}

bool Instance::loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey) const {
    return extension<clap_plugin_preset_load_t>(CLAP_EXT_PRESET_LOAD)
        .from_location(plugin, locationKind, location, loadKey);
}

} // namespace devkit
