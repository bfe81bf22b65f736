#include "clap/my_plug.h"

#include "support/scope_exit.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace {

constexpr std::int32_t anyNote = -1;

// Each CLAP event begins with its header.
template <typename Event>
const Event& eventAs(const clap_event_header_t* header) noexcept {
    return *reinterpret_cast<const Event*>(header);
}

template <typename Event>
constexpr clap_event_header_t outputHeader(std::uint32_t type) noexcept {
    return {.size = sizeof(Event),
            .time = 0,
            .space_id = CLAP_CORE_EVENT_SPACE_ID,
            .type = static_cast<std::uint16_t>(type),
            .flags = 0};
}

// The next entry of the list, zero but for its time. Null when the list is full: the event is then dropped.
EngineEvent* appendEvent(EngineEventList& list, const clap_event_header_t& header) noexcept {
    if (list.count >= EngineEventList::capacity) {
        return nullptr;
    }
    EngineEvent* const event = &list.events[list.count++];
    event->eventTime = header.time;
    return event;
}

// For the kinds that carry a value and are addressed to a port, a channel and a note.
void appendValue(EngineEventList& list, const auto& source, EngineEventType type, std::int32_t keyOrId,
                 double value, std::int32_t noteId) noexcept {
    if (EngineEvent* const event = appendEvent(list, source.header)) {
        event->eventType = type;
        event->keyOrId = keyOrId;
        event->eventValue = static_cast<float>(value);
        event->channel = static_cast<std::uint16_t>(source.channel);
        event->port = static_cast<std::uint16_t>(source.port_index);
        event->noteId = noteId;
    }
}

// The engine needs an id for every note, so the key stands in for a missing one.
void appendNote(EngineEventList& list, const clap_event_note_t& note, EngineEventType type) noexcept {
    appendValue(list, note, type, note.key, note.velocity, note.note_id == anyNote ? note.key : note.note_id);
}

void appendMidi(EngineEventList& list, const clap_event_midi_t& midi) noexcept {
    if (EngineEvent* const event = appendEvent(list, midi.header)) {
        event->eventType = ENGINE_EVENT_MIDI;
        *std::ranges::copy(midi.data, event->midiData).out = 1;
    }
}

void appendMidi2(EngineEventList& list, const clap_event_midi2_t& midi) noexcept {
    if (EngineEvent* const event = appendEvent(list, midi.header)) {
        std::memcpy(static_cast<void*>(event), midi.data, sizeof(midi.data));
        event->channel = midi.port_index;
        event->midi2Marker = ENGINE_EVENT_MIDI2;
    }
}

// Zeroes the first two channels and gives how many of them there are.
template <typename Sample>
std::size_t silence(Sample* const* channels, std::uint32_t channelCount, std::uint32_t frames) noexcept {
    std::size_t found = 0;
    for (std::uint32_t i = 0; channels != nullptr && i < std::min(channelCount, 2U); ++i) {
        if (channels[i] != nullptr) {
            std::fill_n(channels[i], frames, Sample{0});
            ++found;
        }
    }
    return found;
}

// The host's buffers arrive uninitialised, and it plays them even when the engine wrote nothing. True when
// there are the two 32-bit channels that the engine needs.
bool silenceOutput(const clap_process_t& block) noexcept {
    if (block.audio_outputs_count == 0 || block.audio_outputs == nullptr) {
        return false;
    }
    const clap_audio_buffer_t& port = block.audio_outputs[0];
    if (port.data32 == nullptr) {
        silence(port.data64, port.channel_count, block.frames_count);
    }
    return silence(port.data32, port.channel_count, block.frames_count) == 2;
}

} // namespace

clap_process_status my_plug_t::process(const clap_process_t* block) {
    const std::uint32_t frames = block->frames_count;
    const bool hasStereoOutput = silenceOutput(*block);

    flushOutEvents(block->out_events, false);
    sendNoteEnds(block->out_events);

    // What a flush or an unrendered block left behind has times that do not belong to this block.
    for (EngineEvent& event : std::span(eventList.events, eventList.count)) {
        event.eventTime = 0;
    }
    if (block->transport != nullptr) {
        applyTransport(block->transport, frames);
    }
    translateEvents(block->in_events, frames);
    if (!hasStereoOutput) {
        return CLAP_PROCESS_CONTINUE;
    }

    loadFence.holdBack(eventList);
    const ScopeExit clearList([this, used = eventList.count] {
        // The rest of the list is zero already.
        std::memset(static_cast<void*>(eventList.events), 0, used * sizeof(EngineEvent));
        eventList.count = 0;
        loadFence.putBack(eventList);
    });
    // An init that failed late leaves an engine instance, but no timing to give it.
    if (transportTiming) {
        float* outputs[] = {block->audio_outputs[0].data32[0], block->audio_outputs[0].data32[1]};
        EngineProcessRecord processRecord{
            .events = &eventList, .outputs = outputs, .timing = transportTiming.get(), .frames = frames};
        wrapper->process(&processRecord);
    }
    return CLAP_PROCESS_CONTINUE;
}

// Without `mayWait`, a queue that another thread holds is left for a later block.
void my_plug_t::flushOutEvents(const clap_output_events_t* out, bool mayWait) {
    // A host that flushes from inside request_flush can come here during a delivery, on this thread or
    // another. Waiting for that delivery could deadlock, so the host is asked again when it is over.
    if (out == nullptr || deliveryAttempts++ != 0) {
        return;
    }
    bool hasTurnedAway = false;
    {
        const ScopeExit finish([&] { hasTurnedAway = deliveryAttempts.exchange(0) > 1; });
        // What an exception interrupted goes first.
        sendTakenEvents(out);
        if (const auto lock =
                mayWait ? ScopedLock(outQueueMutex) : ScopedLock(outQueueMutex, std::try_to_lock);
            lock.held) {
            outQueue.swap(takenEvents);
        }
        // The lock is free again: the engine may report an edit, on any thread, while it is asked about a
        // slot.
        sendTakenEvents(out);
    }
    if (hasTurnedAway && hostParams != nullptr) {
        hostParams->request_flush(host);
    }
}

void my_plug_t::sendTakenEvents(const clap_output_events_t* out) {
    while (nextTaken < takenEvents.size()) {
        sendParamEvent(takenEvents[nextTaken++], out);
    }
    takenEvents.clear();
    nextTaken = 0;
}

void my_plug_t::sendParamEvent(const ParamEvent& event, const clap_output_events_t* out) const {
    const EngineParamInfo* info = describeSlot(event.paramIndex);
    if (info == nullptr) {
        return;
    }
    if (event.type == CLAP_EVENT_PARAM_VALUE) {
        const clap_event_param_value_t value{
            .header = outputHeader<clap_event_param_value_t>(event.type),
            .param_id = event.paramIndex,
            .cookie = const_cast<EngineParamInfo*>(info),
            .note_id = anyNote,
            .port_index = -1,
            .channel = -1,
            .key = -1,
            .value = event.value,
        };
        out->try_push(out, &value.header);
    } else {
        const clap_event_param_gesture_t gesture{
            .header = outputHeader<clap_event_param_gesture_t>(event.type), .param_id = event.paramIndex};
        out->try_push(out, &gesture.header);
    }
}

// The engine does not say when a voice has died away, so a note ends in the block after its release.
void my_plug_t::sendNoteEnds(const clap_output_events_t* out) {
    if (out != nullptr && !endedNotes.empty()) {
        clap_event_note_t end{};
        end.header = outputHeader<clap_event_note_t>(CLAP_EVENT_NOTE_END);
        for (const auto& [noteId, key] : endedNotes.ordered()) {
            end.note_id = noteId;
            end.key = key;
            out->try_push(out, &end.header);
        }
    }
    endedNotes.clear();
}

inline void my_plug_t::translateEvent(const clap_event_header_t* event, std::uint32_t frames) {
    if (event == nullptr || event->space_id != CLAP_CORE_EVENT_SPACE_ID) {
        return;
    }
    switch (event->type) {
    case CLAP_EVENT_NOTE_ON:
        startNote(eventAs<clap_event_note_t>(event));
        break;
    case CLAP_EVENT_NOTE_OFF:
        releaseNote(eventAs<clap_event_note_t>(event));
        break;
    case CLAP_EVENT_NOTE_EXPRESSION:
        expressNote(eventAs<clap_event_note_expression_t>(event));
        break;
    case CLAP_EVENT_PARAM_VALUE: {
        const auto& change = eventAs<clap_event_param_value_t>(event);
        appendValue(eventList, change, ENGINE_EVENT_PARAM_VALUE, static_cast<std::int32_t>(change.param_id),
                    change.value, change.note_id);
        break;
    }
    case CLAP_EVENT_PARAM_MOD: {
        const auto& modulation = eventAs<clap_event_param_mod_t>(event);
        appendValue(eventList, modulation, ENGINE_EVENT_PARAM_MOD,
                    static_cast<std::int32_t>(modulation.param_id), modulation.amount, modulation.note_id);
        break;
    }
    case CLAP_EVENT_TRANSPORT:
        applyTransport(&eventAs<clap_event_transport_t>(event), frames);
        break;
    case CLAP_EVENT_MIDI:
        appendMidi(eventList, eventAs<clap_event_midi_t>(event));
        break;
    case CLAP_EVENT_MIDI2:
        appendMidi2(eventList, eventAs<clap_event_midi2_t>(event));
        break;
    default:
        break;
    }
}

void my_plug_t::translateEvents(const clap_input_events_t* in, std::uint32_t frames) {
    const std::uint32_t count = in != nullptr ? in->size(in) : 0;
    // A flush without input events may overlap process, and must leave the list alone.
    if (count > 0) {
        loadFence.dropOutdated(eventList);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        translateEvent(in->get(in, i), frames);
    }
}

void my_plug_t::startNote(const clap_event_note_t& note) {
    appendNote(eventList, note, ENGINE_EVENT_NOTE_ON);
    activeNotes.add(note.key, note.note_id);
}

// Every note of the key stops being active, but with an id only that one is reported as ended.
void my_plug_t::releaseNote(const clap_event_note_t& note) {
    appendNote(eventList, note, ENGINE_EVENT_NOTE_OFF);
    if (note.note_id != anyNote) {
        endedNotes.set(note.note_id, note.key);
    } else {
        activeNotes.forEach(note.key, [&](std::int32_t noteId) { endedNotes.set(noteId, note.key); });
    }
    activeNotes.erase(note.key);
}

// The engine addresses an expression by note id alone, and takes tuning in cents.
void my_plug_t::expressNote(const clap_event_note_expression_t& expression) {
    const double value =
        expression.expression_id == CLAP_NOTE_EXPRESSION_TUNING ? expression.value * 100.0 : expression.value;
    const auto appendFor = [&](std::int32_t noteId) {
        appendValue(eventList, expression, ENGINE_EVENT_NOTE_EXPRESSION, expression.expression_id, value,
                    noteId);
    };
    if (expression.note_id != anyNote) {
        appendFor(expression.note_id);
    } else {
        activeNotes.forEach(expression.key, appendFor);
    }
}

// What the transport does not carry keeps its last value.
bool my_plug_t::applyTransport(const clap_event_transport_t* transport, std::uint32_t frames) {
    if (!transportTiming) {
        return false;
    }
    const auto has = [transport](std::uint32_t flag) { return (transport->flags & flag) != 0; };
    // Beats and seconds both have 31 fraction bits.
    const auto real = [](std::int64_t fixedPoint) { return static_cast<double>(fixedPoint) * 0x1p-31; };
    const auto rate = static_cast<double>(sampleRate);

    TransportTiming& timing = *transportTiming;
    if (has(CLAP_TRANSPORT_HAS_BEATS_TIMELINE)) {
        timing.positionBeats = real(transport->song_pos_beats);
    }
    if (has(CLAP_TRANSPORT_HAS_SECONDS_TIMELINE)) {
        timing.positionSamples = real(transport->song_pos_seconds) * rate;
    }
    if (has(CLAP_TRANSPORT_HAS_TEMPO)) {
        timing.tempo = transport->tempo;
    }
    if (has(CLAP_TRANSPORT_HAS_TIME_SIGNATURE)) {
        timing.timeSigNumerator = transport->tsig_num;
        timing.timeSigDenominator = transport->tsig_denom;
    }
    timing.isPlaying = has(CLAP_TRANSPORT_IS_PLAYING);
    timing.isRecording = has(CLAP_TRANSPORT_IS_RECORDING);
    timing.isLooping = has(CLAP_TRANSPORT_IS_LOOP_ACTIVE);
    if (timing.isLooping != 0) {
        timing.loopStartBeats = real(transport->loop_start_beats);
        timing.loopEndBeats = real(transport->loop_end_beats);
    }
    return timing.update(frames, rate);
}
