/*
 * Builds CLAP events for a test host and lets a list of them serve as a plug-in's event input or
 * output. Each builder fills the Event member that fits its type, with a header made by one shared
 * template. The EventList functions are callbacks without an object of their own: they find their
 * list through ctx, which must point to a live EventList.
 */
#include "host/events.h"

#include <algorithm>
#include <cstring>

namespace devkit {
namespace {

// The size is that of the full record, not of the header, so a receiver such as tryPush knows how
// much to copy.
template <typename Record>
clap_event_header_t header(std::uint16_t type, std::uint32_t time) {
    return {sizeof(Record), time, CLAP_CORE_EVENT_SPACE_ID, type, 0};
}

Event note(std::uint16_t type, std::uint32_t time, int key, std::int32_t noteId) {
    // Port and channel are 0 and the velocity is 1.0, for a release as well.
    return {
        .note = {header<clap_event_note_t>(type, time), noteId, 0, 0, static_cast<std::int16_t>(key), 1.0}};
}

} // namespace

Event noteOn(std::uint32_t time, int key, std::int32_t noteId) {
    return note(CLAP_EVENT_NOTE_ON, time, key, noteId);
}

Event noteOff(std::uint32_t time, int key, std::int32_t noteId) {
    return note(CLAP_EVENT_NOTE_OFF, time, key, noteId);
}

Event noteExpression(std::uint32_t time, int key, std::int32_t noteId, clap_note_expression id,
                     double value) {
    return {.expression = {header<clap_event_note_expression_t>(CLAP_EVENT_NOTE_EXPRESSION, time), id, noteId,
                           0, 0, static_cast<std::int16_t>(key), value}};
}

Event paramValue(std::uint32_t time, clap_id id, double value) {
    // The null cookie makes the plug-in find the parameter by its id. Each -1 is a wildcard, so
    // the value applies to no particular note, port, channel or key.
    return {.value = {header<clap_event_param_value_t>(CLAP_EVENT_PARAM_VALUE, time), id, nullptr, -1, -1, -1,
                      -1, value}};
}

Event midiMessage(std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2) {
    return {.midi = {header<clap_event_midi_t>(CLAP_EVENT_MIDI, time), 0, {status, data1, data2}}};
}

Event playingAt(double beats) {
    Event event{};
    clap_event_transport_t& transport = event.transport;
    transport.header = header<clap_event_transport_t>(CLAP_EVENT_TRANSPORT, 0);
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
                      CLAP_TRANSPORT_HAS_SECONDS_TIMELINE | CLAP_TRANSPORT_HAS_TIME_SIGNATURE |
                      CLAP_TRANSPORT_IS_PLAYING;
    transport.song_pos_beats = static_cast<clap_beattime>(beats * CLAP_BEATTIME_FACTOR);
    // Two beats last a second at the tempo of 120 set below, so beat 3 is at 1.5 seconds. The
    // divisor and the tempo must change together.
    transport.song_pos_seconds = static_cast<clap_sectime>(beats / 2 * CLAP_SECTIME_FACTOR);
    transport.tempo = 120;
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
    return event;
}

std::uint32_t EventList::size(const clap_input_events_t* list) {
    return static_cast<std::uint32_t>(static_cast<const EventList*>(list->ctx)->events.size());
}

const clap_event_header_t* EventList::get(const clap_input_events_t* list, std::uint32_t index) {
    // The pointer leads into the list's own storage, so adding events may invalidate it. The index
    // must be below size().
    return &static_cast<const EventList*>(list->ctx)->events[index].header;
}

bool EventList::tryPush(const clap_output_events_t* list, const clap_event_header_t* event) {
    Event& copy = static_cast<EventList*>(list->ctx)->events.emplace_back();
    // The sender's event need not outlive the call. Copying stops at the size of an Event, so a
    // longer one cannot overrun the new element.
    std::memcpy(&copy, event, std::min<std::size_t>(event->size, sizeof(copy)));
    return true;
}

} // namespace devkit
