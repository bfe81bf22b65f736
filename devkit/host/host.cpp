/*
 * Fills in the `clap_host_t` that a plug-in talks to and turns each of its callbacks into one
 * `Host::onCall`, with the arguments as words. The callbacks are plain functions, so they find
 * their `Host` through `host_data`. A plug-in gets the extension tables by asking `getExtension`;
 * these are constants shared by all hosts, so whatever differs between hosts is in the `Host`
 * object.
 */
#include "host/host.h"

#include "support/number_text.h"

#include <utility>

namespace devkit {
namespace {

Host& hostOf(const clap_host_t* record) {
    return *static_cast<Host*>(record->host_data);
}

// A `string_view` must not be built from a null pointer, so a missing text is reported as the word
// "null".
std::string_view orNull(const char* text) {
    return text != nullptr ? text : "null";
}

// For the functions that the module has no use for.
template <typename Result, typename... Arguments>
Result unexpected(const clap_host_t* host, Arguments...) {
    // The field that this template is assigned to fixes Result and Arguments, so one definition
    // fits every signature. A caller that expects a bool gets false.
    hostOf(host).onCall({"unexpected"});
    return Result();
}

// The words are views, and the temporaries behind them last only until `onCall` returns. An
// override that keeps one must copy it.
constexpr clap_host_log_t log{
    .log = [](const clap_host_t* host, clap_log_severity severity,
              const char* text) { hostOf(host).onCall({"log", NumberText(severity), text}); },
};

constexpr clap_host_voice_info_t voiceInfo{
    .changed = [](const clap_host_t* host) { hostOf(host).onCall({"voice_info_changed"}); },
};

constexpr clap_host_state_t state{
    .mark_dirty = [](const clap_host_t* host) { hostOf(host).onCall({"mark_dirty"}); },
};

constexpr clap_host_params_t params{
    .rescan = [](const clap_host_t* host,
                 clap_param_rescan_flags flags) { hostOf(host).onCall({"rescan", NumberText(flags)}); },
    .clear = unexpected,
    .request_flush = [](const clap_host_t* host) { hostOf(host).onCall({"request_flush"}); },
};

constexpr clap_host_gui_t gui{
    .resize_hints_changed = unexpected,
    .request_resize =
        [](const clap_host_t* host, std::uint32_t width, std::uint32_t height) {
            hostOf(host).onCall({"request_resize", NumberText(width), NumberText(height)});
            return true;
        },
    .request_show = unexpected,
    .request_hide = unexpected,
    .closed = unexpected,
};

constexpr clap_host_preset_load_t presetLoad{
    .on_error = unexpected,
    .loaded =
        [](const clap_host_t* host, std::uint32_t kind, const char* location, const char* loadKey) {
            hostOf(host).onCall({"loaded", NumberText(kind), orNull(location), orNull(loadKey)});
        },
};

constexpr clap_host_latency_t latency{.changed = unexpected};

// The names are `string_view`s so that the lookup compares characters and not addresses.
constexpr std::pair<std::string_view, const void*> extensions[] = {
    {CLAP_EXT_LOG, &log},         {CLAP_EXT_VOICE_INFO, &voiceInfo},
    {CLAP_EXT_STATE, &state},     {CLAP_EXT_PARAMS, &params},
    {CLAP_EXT_GUI, &gui},         {CLAP_EXT_PRESET_LOAD, &presetLoad},
    {CLAP_EXT_LATENCY, &latency},
};

const void* getExtension(const clap_host_t* host, const char* id) {
    // Reported before the lookup, so that `onCall` also hears of ids that get null.
    hostOf(host).onCall({"get_extension", id});
    for (const auto& [name, extension] : extensions) {
        if (name == id && hostOf(host).offersExtensions) {
            return extension;
        }
    }
    return nullptr;
}

} // namespace

// The record holds the address of this object and the bare `name` pointer, so the caller's text
// must live as long as the plug-in may read it.
Host::Host(const char* name)
    : record{
          .clap_version = CLAP_VERSION_INIT,
          .host_data = this,
          .name = name,
          .vendor = "",
          .url = "",
          .version = "1",
          .get_extension = getExtension,
          .request_restart = unexpected,
          .request_process = unexpected,
          .request_callback = unexpected,
      } {}

} // namespace devkit
