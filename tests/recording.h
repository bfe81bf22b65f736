/*
 * Turns calls to a host and the module's output events into texts, so that a test can compare
 * whole lists at once. Recording sits on top of a devkit listener, joins the words of each call
 * and keeps them until takeCalls() hands them over and starts afresh. describe() does the same for
 * an event list, without keeping anything.
 */
#pragma once

#include "host/events.h"
#include "host/host.h"
#include "host/indexer.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

// What the module tells a host, as texts that a test can compare.

using Texts = std::vector<std::string>;

// Notes each call as its words, separated by '|'.
template <typename Listener>
class Recording : public Listener {
public:
    using Listener::Listener;

    void onCall(std::initializer_list<std::string_view> words) override {
        std::string& call = calls.emplace_back();
        for (const std::string_view word : words) {
            // A separator goes in once the call has text, so {"a", "", "b"} gives "a||b", but an
            // empty first word leaves no trace.
            call.append(call.empty() ? "" : "|").append(word);
        }
    }

    // The calls since the last time.
    Texts takeCalls() { return std::exchange(calls, {}); }

private:
    Texts calls;
};

using RecordingHost = Recording<devkit::Host>;
using RecordingIndexer = Recording<devkit::Indexer>;

// Gives one text per event in their order. An event of another type becomes an empty text, so it
// still shows in the count. Numbers have the stream's six digits: 0.123456789 reads 0.123457.
inline Texts describe(const devkit::EventList& output) {
    Texts texts;
    for (const devkit::Event& event : output.events) {
        std::ostringstream text;
        if (event.header.type == CLAP_EVENT_PARAM_VALUE) {
            text << "value " << event.value.param_id << ' ' << event.value.value;
        } else if (event.header.type == CLAP_EVENT_PARAM_GESTURE_BEGIN) {
            text << "begin " << event.gesture.param_id;
        } else if (event.header.type == CLAP_EVENT_PARAM_GESTURE_END) {
            text << "end " << event.gesture.param_id;
        } else if (event.header.type == CLAP_EVENT_NOTE_END) {
            text << "note " << event.note.note_id << " key " << event.note.key;
        }
        texts.push_back(text.str());
    }
    return texts;
}
