#pragma once

#include <clap/clap.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace devkit {

// Any CLAP event; `header.type` tells which. The largest comes first, so that `Event{}` is all zero.
union Event {
    clap_event_transport_t transport;
    clap_event_header_t header;
    clap_event_note_t note;
    clap_event_note_expression_t expression;
    clap_event_param_value_t value;
    clap_event_param_mod_t modulation;
    clap_event_param_gesture_t gesture;
    clap_event_midi_t midi;
    clap_event_midi2_t midi2;
};

Event noteOn(std::uint32_t time, int key, std::int32_t noteId = -1);
Event noteOff(std::uint32_t time, int key, std::int32_t noteId = -1);
Event noteExpression(std::uint32_t time, int key, std::int32_t noteId, clap_note_expression id, double value);
Event paramValue(std::uint32_t time, clap_id id, double value);
Event midiMessage(std::uint32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
// Playing in 4/4 at 120 beats a minute.
Event playingAt(double beats);

// Serves as a plug-in's input or output.
class EventList {
public:
    EventList(std::initializer_list<Event> initial = {}) : events(initial) {}
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    std::vector<Event> events;
    const clap_input_events_t in{this, size, get};
    const clap_output_events_t out{this, tryPush};

private:
    static std::uint32_t size(const clap_input_events_t* list);
    static const clap_event_header_t* get(const clap_input_events_t* list, std::uint32_t index);
    static bool tryPush(const clap_output_events_t* list, const clap_event_header_t* event);
};

} // namespace devkit
