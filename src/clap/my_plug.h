#pragma once

#include "clap/load_fence.h"
#include "clap/note_maps.h"
#include "engine/block_records.h"
#include "engine/orlo_wrapper_holder.h"
#include "support/mutex.h"

#include <clap/clap.h>

#include <atomic>
#include <cstdint>
#include <vector>

// An edit or a gesture of the engine's, on its way to the host.
struct ParamEvent {
    // CLAP_EVENT_PARAM_VALUE, CLAP_EVENT_PARAM_GESTURE_BEGIN or CLAP_EVENT_PARAM_GESTURE_END.
    std::uint32_t type;
    std::uint32_t paramIndex;
    float value;
};

// One plug-in instance. A parameter's CLAP id is its engine slot.
//
// Any callback may come before init or after a failed one; it then acts as without an engine.
class my_plug_t : public trevik::ORLOWrapperHolder {
public:
    static constexpr std::uint32_t paramSlotCount = 1024;
    // The least number of voices that the host is told the instrument can play.
    static constexpr std::uint32_t nominalVoices = 8;

    explicit my_plug_t(const clap_host_t* owner);
    my_plug_t(const my_plug_t&) = delete;
    my_plug_t& operator=(const my_plug_t&) = delete;
    ~my_plug_t() override;

    const clap_plugin_t* record() const noexcept { return &clapPlugin; }

    // [main thread] Starts the engine. The bridge tells the user about a failure.
    bool init();
    // [main thread, not active] Deletes this object.
    void destroy();
    // [main thread] After a failure the instance is not active, and no deactivate follows.
    bool activate(double rate, std::uint32_t minFrameCount, std::uint32_t maxFrameCount);
    void deactivate();
    // [audio thread, active]
    bool startProcessing();
    void stopProcessing();
    void reset();
    // [audio thread, processing] Never waits for the queue, and uses no heap within the reserved sizes.
    clap_process_status process(const clap_process_t* block);

    // [main thread] The params extension. A cookie points into the engine.
    std::uint32_t countParams();
    bool getParamInfo(std::uint32_t index, clap_param_info_t* out);
    bool getParamValue(clap_id id, double* out);
    bool paramValueToText(clap_id id, double value, char* buffer, std::uint32_t capacity);
    bool paramTextToValue(clap_id id, const char* text, double* out);
    // [audio thread while active, else main thread] The input waits for the next block. Only a flush without
    // input events may overlap process.
    void flushParams(const clap_input_events_t* in, const clap_output_events_t* out);

    // [main thread] The gui extension. Asking for the size or setting the parent creates the editor.
    bool getEditorSize(std::uint32_t* width, std::uint32_t* height);
    bool setEditorParent(const clap_window_t* window);
    void destroyEditor();

    // [main thread] The state extension. The streams carry the engine's bytes and nothing else.
    bool saveState(const clap_ostream_t* stream);
    bool loadState(const clap_istream_t* stream);

    // [main thread] The preset-load extension. It is the engine that tells the host of a finished load.
    bool loadPreset(std::uint32_t locationKind, const char* location, const char* loadKey);

    // [main thread] The voice-info extension.
    bool getVoiceInfo(clap_voice_info_t* info) const;

    // [any thread] A report from the engine. The host is called on the same thread.
    std::int32_t onHostOpcode(std::int32_t id, void* p1, void* p2, std::int32_t i1, std::int32_t i2,
                              std::int32_t i3, float f);

private:
    static constexpr std::int32_t noGesture = -1;
    // The end of another gesture, then a begin, a value and an end.
    static constexpr std::size_t mostEventsOfAnEdit = 4;

    bool engineIsLoaded() const noexcept { return wrapper && wrapper->isLoaded(); }
    const EngineParamInfo* describeSlot(std::uint32_t slot) const {
        return wrapper ? wrapper->getParamInfo(slot) : nullptr;
    }

    void logStep(const char* text) const noexcept;
    void leaveActiveState();
    void sendPendingRescan();
    void prepHostParams();

    // [whichever thread processes or flushes]
    void flushOutEvents(const clap_output_events_t* out, bool mayWait);
    void sendTakenEvents(const clap_output_events_t* out);
    void sendParamEvent(const ParamEvent& event, const clap_output_events_t* out) const;
    void sendNoteEnds(const clap_output_events_t* out);
    void translateEvents(const clap_input_events_t* in, std::uint32_t frames);
    void translateEvent(const clap_event_header_t* event, std::uint32_t frames);
    void startNote(const clap_event_note_t& note);
    void releaseNote(const clap_event_note_t& note);
    void expressNote(const clap_event_note_expression_t& expression);
    bool applyTransport(const clap_event_transport_t* transport, std::uint32_t frames);

    // [any thread]
    void forwardLogMessage(const char* title, const char* content, std::int32_t severity) const;
    void onStateChanged();
    void onParamEdit(std::int32_t paramIndex, float value);
    // [any thread, holding outQueueMutex]
    void switchGestureTo(std::int32_t paramIndex);
    void beginGesture(std::int32_t paramIndex);
    void endGesture(std::int32_t paramIndex);
    void queueForHost(std::uint32_t type, std::int32_t paramIndex, float value);

    // Under `outQueueMutex`.
    std::vector<ParamEvent> outQueue;
    trevik::Mutex outQueueMutex{"ZELKORT"};

    // Fixed before the engine can call back. An extension is null when the host lacks it.
    const clap_plugin_t clapPlugin;
    const clap_host_t* const host;
    const clap_host_voice_info_t* hostVoiceInfo = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_log_t* hostLog = nullptr;
    const clap_host_preset_load_t* hostPresetLoad = nullptr;
    const clap_host_params_t* hostParams = nullptr;
    const clap_host_gui_t* hostGui = nullptr;

    // These belong to process and to a flush with input events, which never run together.
    EngineEventList eventList;
    EndedNotes endedNotes;
    ActiveNotes activeNotes;
    LoadFence loadFence;

    // Taken from `outQueue` and being delivered. The two trade their storage.
    std::vector<ParamEvent> takenEvents;
    std::size_t nextTaken = 0;
    // Whoever raises this from 0 delivers, and then resets it. Any other caller is turned away.
    std::atomic<std::uint64_t> deliveryAttempts = 0;

    // The slots that the host sees, ascending. Main thread only.
    std::vector<std::int32_t> exposedParams;

    // Written by activate, while there is no audio thread.
    std::uint64_t sampleRate = 44100;
    std::uint64_t maxFrames = 1024;

    std::atomic<std::uint32_t> voiceCount = nominalVoices;
    // The slot whose gesture has begun and not ended. Changes only under `outQueueMutex`, with the queue.
    std::atomic<std::int32_t> openGesture = noGesture;
    std::atomic<bool> active = false;
    // CLAP allows a full rescan only while the instance is not active.
    std::atomic<bool> rescanPending = false;

    const bool isMurmuronHost;
    const bool splitParamNames;
};

inline my_plug_t& ownerOf(const clap_plugin_t* plugin) noexcept {
    return *static_cast<my_plug_t*>(plugin->plugin_data);
}

// The engine's way back in; `context` is the instance. It stops the same exceptions as callback<>.
std::int32_t hostOpcodeTrampoline(std::int32_t id, void* p1, void* p2, std::int32_t i1, std::int32_t i2,
                                  std::int32_t i3, float f, void* context) noexcept;
