/*
 * Carries one plug-in instance from creation to destruction and passes the host's lifecycle calls
 * on to the engine. The constructor fills the C record through which the host reaches the methods;
 * init looks up the host's extensions and builds the wrapper, activate stores the rate and block
 * size and sends them on, and destroy deletes the object. A parameter rescan asked for while the
 * instance is active waits in a flag until deactivate or a failed activate ends that state.
 */
#include "clap/my_plug.h"

#include "clap/callback.h"
#include "clap/descriptors.h"
#include "clap/extensions.h"
#include "support/log.h"
#include "support/text.h"

namespace {

constexpr std::uint16_t apiNumber = 2132;
constexpr std::size_t reservedParamEvents = 1024;

struct Extension {
    const char* id;
    const void* record;
};

// Preset load is listed under two ids with one record, so a host that knows only the compatibility
// id gets the same callbacks.
constexpr Extension extensions[] = {
    {CLAP_EXT_LATENCY, &latencyExtension},
    {CLAP_EXT_AUDIO_PORTS, &audioPortsExtension},
    {CLAP_EXT_NOTE_PORTS, &notePortsExtension},
    {CLAP_EXT_PARAMS, &paramsExtension},
    {CLAP_EXT_GUI, &guiExtension},
    {CLAP_EXT_STATE, &stateExtension},
    {CLAP_EXT_VOICE_INFO, &voiceInfoExtension},
    {CLAP_EXT_PRESET_LOAD, &presetLoadExtension},
    {CLAP_EXT_PRESET_LOAD_COMPAT, &presetLoadExtension},
    {CLAP_EXT_REMOTE_CONTROLS, &remoteControlsExtension},
};

// [any thread]
const void* getExtension(const char* id) {
    for (const Extension& extension : extensions) {
        if (textEquals(id, extension.id)) {
            return extension.record;
        }
    }
    return nullptr;
}

// The cast is unchecked: Record must be the type that CLAP pairs with this id. Null means that the
// host lacks the extension.
template <typename Record>
const Record* askHost(const clap_host_t* host, const char* id) {
    return static_cast<const Record*>(host->get_extension(host, id));
}

} // namespace

my_plug_t::my_plug_t(const clap_host_t* owner)
    : clapPlugin{
          .desc = &pluginDescriptor,
          .plugin_data = this,
          .init = callback<&my_plug_t::init>,
          .destroy = callback<&my_plug_t::destroy>,
          .activate = callback<&my_plug_t::activate>,
          .deactivate = callback<&my_plug_t::deactivate>,
          .start_processing = callback<&my_plug_t::startProcessing>,
          .stop_processing = callback<&my_plug_t::stopProcessing>,
          .reset = callback<&my_plug_t::reset>,
          .process = callback<&my_plug_t::process>,
          .get_extension = callback<getExtension>,
          .on_main_thread = doNothing,
      },
      host(owner), isMurmuronHost(textEquals(owner->name, "Murmuron")), splitParamNames(isMurmuronHost) {
    // Room for 1028 events. switchGestureTo enlarges the queue only when fewer than 4 places are
    // free, so the first 1024 events need no new memory.
    outQueue.reserve(reservedParamEvents + mostEventsOfAnEdit);
    // Delivery swaps the two vectors' storage, so both need the same capacity or the queue would
    // come back smaller.
    takenEvents.reserve(outQueue.capacity());
}

// A callback can still be running until the engine instance is gone, and the base would destroy that last.
my_plug_t::~my_plug_t() {
    wrapper.reset();
}

// The host's extensions are looked up before the wrapper exists, because the engine may call back
// from any thread once it is connected and reads these pointers without a lock.
bool my_plug_t::init() {
    hostLog = askHost<clap_host_log_t>(host, CLAP_EXT_LOG);
    // The latency never changes, so this answer is not kept.
    askHost<void>(host, CLAP_EXT_LATENCY);
    hostVoiceInfo = askHost<clap_host_voice_info_t>(host, CLAP_EXT_VOICE_INFO);
    hostState = askHost<clap_host_state_t>(host, CLAP_EXT_STATE);
    hostParams = askHost<clap_host_params_t>(host, CLAP_EXT_PARAMS);
    hostGui = askHost<clap_host_gui_t>(host, CLAP_EXT_GUI);
    hostPresetLoad = askHost<clap_host_preset_load_t>(host, CLAP_EXT_PRESET_LOAD);

    wrapper = std::make_unique<trevik::ORLOWrapper>(clapFormatCode, apiNumber, paramSlotCount);
    wrapper->hostCallback = {
        .callback = hostOpcodeTrampoline, .context = this, .flags = isMurmuronHost ? 248U : 240U};
    // No activate has run yet, so the engine starts with the defaults of 44100 and 1024. On
    // failure the wrapper stays in place, and later steps are still logged.
    if (!wrapper->init_internal(sampleRate, maxFrames, &g_productInfo)) {
        return false;
    }
    transportTiming = std::make_unique<TransportTiming>();
    transportTiming->update(256, 44100.0);
    return true;
}

// An instance that was never initialised leaves no trace in the log.
void my_plug_t::logStep(const char* text) const noexcept {
    if (wrapper) {
        logInfo(text);
    }
}

void my_plug_t::destroy() {
    // Deletes the object when the method returns, even if a call below throws. Nothing may use the
    // instance after that.
    const std::unique_ptr<my_plug_t> self(this);
    logStep("close()");
    if (engineIsLoaded()) {
        wrapper->send(ENGINE_REMOVE_HOST_CALLBACK,
                      {.p1 = reinterpret_cast<void*>(&hostOpcodeTrampoline), .p2 = this});
    }
}

bool my_plug_t::activate(double rate, std::uint32_t /*minFrameCount*/, std::uint32_t maxFrameCount) {
    // Set before the engine is called: a rescan that it asks for meanwhile has to wait as well.
    active = true;
    // Converting a negative, NaN or too large double to an integer is undefined, so such a rate
    // becomes 0. A fraction is cut off: 44100.5 gives 44100.
    sampleRate = rate >= 0 && rate < 0x1p64 ? static_cast<std::uint64_t>(rate) : 0;
    maxFrames = maxFrameCount;
    logStep("activate()");
    try {
        EngineActivateRecord activation{.sampleRate = sampleRate, .maxFrames = maxFrames};
        if (engineIsLoaded() && wrapper->send(ENGINE_ACTIVATE, {.p1 = &activation}) == ENGINE_OK) {
            return true;
        }
    } catch (...) {
        // The host sends no deactivate after a failed activate, so the state is undone here before
        // callback<> turns the exception into false.
        leaveActiveState();
        throw;
    }
    leaveActiveState();
    return false;
}

void my_plug_t::deactivate() {
    logStep("deactivate()");
    leaveActiveState();
}

void my_plug_t::leaveActiveState() {
    active = false;
    sendPendingRescan();
}

void my_plug_t::sendPendingRescan() {
    // The exchange lets just one of two competing threads send the request. Without the host's
    // params extension the flag is left alone.
    if (hostParams != nullptr && rescanPending.exchange(false)) {
        hostParams->rescan(host, CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_ALL);
    }
}

bool my_plug_t::startProcessing() {
    logStep("start_processing()");
    // Passes on what activate stored, so activate has to come first.
    return wrapper &&
           wrapper->start(static_cast<std::int32_t>(sampleRate), static_cast<std::int32_t>(maxFrames));
}

void my_plug_t::stopProcessing() {
    logStep("stop_processing()");
    if (engineIsLoaded()) {
        wrapper->send(ENGINE_STOP_PROCESSING);
    }
}

// The engine takes a stop as the order to fall silent, and goes on rendering without a new start.
void my_plug_t::reset() {
    logStep("reset()");
    stopProcessing();
}
