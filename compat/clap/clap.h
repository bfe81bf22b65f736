/*
 * Declares the binary contract between a host and a plug-in: plain C structs of data and function
 * pointers that both sides must lay out identically. A host starts at the exported entry, asks it
 * for a factory by string id, and creates plug-ins or preset providers from that. Further
 * abilities are found through get_extension, which returns a struct of functions for an id, and
 * most calls take the object itself as first argument. Field order, widths and constants are
 * therefore fixed, and the size assertion after each struct stops the build when a change or
 * another target alters the layout.
 */
#pragma once

// The part of the CLAP 1.2.7 binary interface that this project uses, under the standard's names, for
// machines without the published headers. The sizes are those of 64-bit code.

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
// Puts the symbol in the DLL's export table, where a host can look it up by name.
#define CLAP_EXPORT __declspec(dllexport)
#else
// Keeps the symbol visible even when the build hides symbols by default.
#define CLAP_EXPORT __attribute__((visibility("default")))
#endif

// 64-bit code has one calling convention.
#define CLAP_ABI

#define CLAP_PLUGIN_FEATURE_INSTRUMENT "instrument"
#define CLAP_VERSION_MAJOR 1
#define CLAP_VERSION_MINOR 2
#define CLAP_VERSION_REVISION 7
// A braced list in the field order of clap_version, so it can initialise the version member of a
// larger struct directly.
#define CLAP_VERSION_INIT {CLAP_VERSION_MAJOR, CLAP_VERSION_MINOR, CLAP_VERSION_REVISION}

// These are array bounds inside structs that cross the boundary, so changing one would move all
// fields behind the array. Text must fit with its terminating zero.
enum {
    CLAP_NAME_SIZE = 256,
    CLAP_PATH_SIZE = 1024,
};

extern "C" {

// Version and entry

using clap_version_t = struct clap_version;
// Twelve bytes, so a struct that starts with it and goes on with a pointer has four bytes of
// padding in between.
struct clap_version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};
static_assert(sizeof(clap_version) == 12);

using clap_plugin_entry_t = struct clap_plugin_entry;
// The host calls init before it asks for a factory, and deinit last. Layout: 12 bytes of version,
// 4 of padding and three pointers make 40.
struct clap_plugin_entry {
    clap_version_t clap_version;
    bool(CLAP_ABI* init)(const char* plugin_path);
    void(CLAP_ABI* deinit)();
    const void*(CLAP_ABI* get_factory)(const char* factory_id);
};
static_assert(sizeof(clap_plugin_entry) == 40);

// Host

using clap_host_t = struct clap_host;
// The host's side of the contract, handed over when a plug-in is created. host_data belongs to the
// host, and a plug-in leaves it alone. The size is 16 bytes up to the first pointer, then nine
// pointers, 88 in all.
struct clap_host {
    clap_version_t clap_version;
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // The result is untyped: the caller casts it to the struct that belongs to the id, and null
    // means the host lacks that extension.
    const void*(CLAP_ABI* get_extension)(const clap_host_t* host, const char* extension_id);
    void(CLAP_ABI* request_restart)(const clap_host_t* host);
    void(CLAP_ABI* request_process)(const clap_host_t* host);
    // Asks the host to call the plug-in's on_main_thread later, which is how work leaves the audio
    // thread.
    void(CLAP_ABI* request_callback)(const clap_host_t* host);
};
static_assert(sizeof(clap_host) == 88);

// Events

inline constexpr int64_t CLAP_BEATTIME_FACTOR = 0x80000000;
// Times are fixed-point integers with 31 fractional bits, so 1.5 seconds is 1.5 * 2147483648 =
// 3221225472. Beats use the same factor.
inline constexpr int64_t CLAP_SECTIME_FACTOR = 0x80000000;
using clap_beattime = int64_t;
using clap_sectime = int64_t;
using clap_id = uint32_t;
// All bits set stands for "no id", so no real port, page or parameter may use it.
inline constexpr clap_id CLAP_INVALID_ID = 0xFFFFFFFF;

using clap_event_header_t = struct clap_event_header;
// Each event struct begins with this header, so a pointer to the header can be cast to the full
// event once space and type are known. `size` covers the whole event, header included, and `time`
// is a frame offset within the block.
struct clap_event_header {
    uint32_t size;
    uint32_t time;
    uint16_t space_id;
    uint16_t type;
    uint32_t flags;
};
static_assert(sizeof(clap_event_header) == 16);

// Type numbers have meaning only within their space, so a reader must check space_id before it
// compares the type with the values below.
inline constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

// The numbers are the standard's own, and the gaps at 2 and 11 belong to event types that are not
// declared here. Closing the gaps would make events arrive as the wrong type.
enum {
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI2 = 12,
};

using clap_event_note_t = struct clap_event_note;
// Note on, note off and note end share this struct. A -1 in note_id, port_index, channel or key is
// a wildcard that matches any value. The fields before velocity end at byte 30 - 4 = 26, and
// padding brings the double to byte 32.
struct clap_event_note {
    clap_event_header_t header;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double velocity;
};
static_assert(sizeof(clap_event_note) == 40);

enum {
    // For this expression the value is an offset in semitones from the note's key, so 0.5 is a
    // quarter tone up.
    CLAP_NOTE_EXPRESSION_TUNING = 2,
};

using clap_note_expression = int32_t;

using clap_event_note_expression_t = struct clap_event_note_expression;
// Addresses notes with the same four fields as a note event, wildcards included. The extra
// expression_id takes the place of padding, so this struct is 40 bytes as well.
struct clap_event_note_expression {
    clap_event_header_t header;
    clap_note_expression expression_id;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double value;
};
static_assert(sizeof(clap_event_note_expression) == 40);

using clap_event_param_value_t = struct clap_event_param_value;
// Sets a parameter to a plain value, for the whole plug-in or for the notes that the four address
// fields match. Padding stands before the cookie (bytes 20 to 24) and before the value (42 to 48),
// which gives 56.
struct clap_event_param_value {
    clap_event_header_t header;
    clap_id param_id;
    // The pointer the plug-in gave out in clap_param_info, handed back to save a lookup. It may be
    // null, so finding the parameter by param_id must also work.
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double value;
};
static_assert(sizeof(clap_event_param_value) == 56);

using clap_event_param_mod_t = struct clap_event_param_mod;
// Laid out like the value event, but the amount is an offset on top of the parameter's value and
// does not replace it. The header's type tells the two apart.
struct clap_event_param_mod {
    clap_event_header_t header;
    clap_id param_id;
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double amount;
};
static_assert(sizeof(clap_event_param_mod) == 56);

using clap_event_param_gesture_t = struct clap_event_param_gesture;
// Marks the start or end of a user's grip on a control, depending on the header's type. It holds
// only 4-byte and smaller fields, so it ends at 20 bytes without padding.
struct clap_event_param_gesture {
    clap_event_header_t header;
    clap_id param_id;
};
static_assert(sizeof(clap_event_param_gesture) == 20);

// Bits to be combined in `flags`. The HAS bits say which fields of the transport are filled in: 3
// means that tempo and beats can be read, while seconds and time signature cannot.
enum {
    CLAP_TRANSPORT_HAS_TEMPO = 1,
    CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 2,
    CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 4,
    CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 8,
    CLAP_TRANSPORT_IS_PLAYING = 0x10,
    CLAP_TRANSPORT_IS_RECORDING = 0x20,
    CLAP_TRANSPORT_IS_LOOP_ACTIVE = 0x40,
};

using clap_event_transport_t = struct clap_event_transport;
// Comes either through the process record or as an event in the list, which is why it has a
// header. Nine 8-byte fields run from byte 24 to 96, and the bar number and time signature fill
// the last 8 of the 104.
struct clap_event_transport {
    clap_event_header_t header;
    uint32_t flags;
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    double tempo;
    // Change of tempo per sample, valid until the next transport event. Zero means a steady tempo.
    double tempo_inc;
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    // Position in beats, in fixed point, at which the current bar begins. Subtracting it from
    // song_pos_beats gives the place within the bar.
    clap_beattime bar_start;
    int32_t bar_number;
    uint16_t tsig_num;
    uint16_t tsig_denom;
};
static_assert(sizeof(clap_event_transport) == 104);

using clap_event_midi_t = struct clap_event_midi;
// Three data bytes, whatever the message length. The fields end at byte 21 and the 4-byte
// alignment rounds the size up to 24.
struct clap_event_midi {
    clap_event_header_t header;
    uint16_t port_index;
    uint8_t data[3];
};
static_assert(sizeof(clap_event_midi) == 24);

using clap_event_midi2_t = struct clap_event_midi2;
// Four 32-bit words that start at byte 20, after two bytes of padding, and end at 36.
struct clap_event_midi2 {
    clap_event_header_t header;
    uint16_t port_index;
    uint32_t data[4];
};
static_assert(sizeof(clap_event_midi2) == 36);

using clap_input_events_t = struct clap_input_events;
// A read-only view of events that the list's owner stores. Valid indices are 0 to size - 1, and
// events come sorted by time, so a reader can walk the block and the list together.
struct clap_input_events {
    void* ctx;
    uint32_t(CLAP_ABI* size)(const clap_input_events_t* list);
    const clap_event_header_t*(CLAP_ABI* get)(const clap_input_events_t* list, uint32_t index);
};
static_assert(sizeof(clap_input_events) == 24);

using clap_output_events_t = struct clap_output_events;
struct clap_output_events {
    void* ctx;
    // False means that the event was not taken, so the sender still has to deal with it.
    bool(CLAP_ABI* try_push)(const clap_output_events_t* list, const clap_event_header_t* event);
};
static_assert(sizeof(clap_output_events) == 16);

// Processing

using clap_audio_buffer_t = struct clap_audio_buffer;
// The samples are in data32 or in data64, one pointer per channel. In constant_mask, bit n says
// that channel n holds one value throughout: 3 marks both channels of a stereo buffer. It is a
// hint, so the samples must still be written.
struct clap_audio_buffer {
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    uint64_t constant_mask;
};
static_assert(sizeof(clap_audio_buffer) == 32);

// Only the statuses in use are declared; the standard has more above 1. After an error the host
// discards the output.
enum {
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
};

using clap_process_status = int32_t;

using clap_process_t = struct clap_process;
// All that one process call needs, valid for that call alone. A null transport means that the host
// runs without a timeline. The 4 bytes of padding after frames_count align the pointers and bring
// the size to 64.
struct clap_process {
    int64_t steady_time;
    uint32_t frames_count;
    const clap_event_transport_t* transport;
    const clap_audio_buffer_t* audio_inputs;
    clap_audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
};
static_assert(sizeof(clap_process) == 64);

// Plug-in and its factory

using clap_plugin_descriptor_t = struct clap_plugin_descriptor;
// Describes a plug-in before any instance exists. The id must stay the same across releases
// because hosts store it in projects. `features` is an array of strings that ends with a null
// pointer.
struct clap_plugin_descriptor {
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    const char* const* features;
};
static_assert(sizeof(clap_plugin_descriptor) == 88);

using clap_plugin_t = struct clap_plugin;
// One instance, as twelve pointers of 8 bytes. The calls nest: init, activate, start_processing,
// any number of process calls, then stop_processing, deactivate and destroy. plugin_data is where
// the plug-in keeps its own object.
struct clap_plugin {
    const clap_plugin_descriptor_t* desc;
    void* plugin_data;
    bool(CLAP_ABI* init)(const clap_plugin_t* plugin);
    void(CLAP_ABI* destroy)(const clap_plugin_t* plugin);
    // Fixes the sample rate and the largest block until deactivate, so buffers can be allocated
    // here and process can do without the heap.
    bool(CLAP_ABI* activate)(const clap_plugin_t* plugin, double sample_rate, uint32_t min_frames_count,
                             uint32_t max_frames_count);
    void(CLAP_ABI* deactivate)(const clap_plugin_t* plugin);
    bool(CLAP_ABI* start_processing)(const clap_plugin_t* plugin);
    void(CLAP_ABI* stop_processing)(const clap_plugin_t* plugin);
    void(CLAP_ABI* reset)(const clap_plugin_t* plugin);
    clap_process_status(CLAP_ABI* process)(const clap_plugin_t* plugin, const clap_process_t* process);
    // As on the host's side, the caller casts the result according to the id, and null means
    // unsupported.
    const void*(CLAP_ABI* get_extension)(const clap_plugin_t* plugin, const char* id);
    void(CLAP_ABI* on_main_thread)(const clap_plugin_t* plugin);
};
static_assert(sizeof(clap_plugin) == 96);

// A host passes this to the entry's get_factory and casts the result to the struct below. Ids are
// compared as text, not by address.
inline constexpr char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

using clap_plugin_factory_t = struct clap_plugin_factory;
// A host walks the descriptors from 0 to count - 1, then creates by id instead of index. The new
// plug-in may keep the host pointer, which stays valid until destroy.
struct clap_plugin_factory {
    uint32_t(CLAP_ABI* get_plugin_count)(const clap_plugin_factory_t* factory);
    const clap_plugin_descriptor_t*(CLAP_ABI* get_plugin_descriptor)(const clap_plugin_factory_t* factory,
                                                                     uint32_t index);
    const clap_plugin_t*(CLAP_ABI* create_plugin)(const clap_plugin_factory_t* factory,
                                                  const clap_host_t* host, const char* plugin_id);
};
static_assert(sizeof(clap_plugin_factory) == 24);

// Preset discovery

using clap_timestamp = uint64_t;

using clap_universal_plugin_id_t = struct clap_universal_plugin_id;
// Names a plug-in together with its format, so that a preset can be matched to plug-ins of other
// formats than CLAP.
struct clap_universal_plugin_id {
    const char* abi;
    const char* id;
};
static_assert(sizeof(clap_universal_plugin_id) == 16);

// The final id and the draft one below lead to the same interface. A plug-in that answers both
// also serves hosts that know only the draft.
inline constexpr char CLAP_PRESET_DISCOVERY_FACTORY_ID[] = "clap.preset-discovery-factory/2";
inline constexpr char CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT[] = "clap.preset-discovery-factory/draft-2";

// A file location carries a path. A plug-in location means presets built into the plug-in, so its
// path is null.
enum {
    CLAP_PRESET_DISCOVERY_LOCATION_FILE = 0,
    CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN = 1,
};

enum {
    CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT = 1,
};

using clap_preset_discovery_metadata_receiver_t = struct clap_preset_discovery_metadata_receiver;
// Collects what a provider reads from one location. The provider calls begin_preset first, and the
// calls after it describe that preset until the next begin_preset, so one file can hold several.
// Ten functions and the data pointer make 88 bytes.
struct clap_preset_discovery_metadata_receiver {
    void* receiver_data;
    void(CLAP_ABI* on_error)(const clap_preset_discovery_metadata_receiver_t* receiver, int32_t os_error,
                             const char* error_message);
    // False tells the provider to stop. The load_key tells apart the presets in one container and
    // comes back later in from_location.
    bool(CLAP_ABI* begin_preset)(const clap_preset_discovery_metadata_receiver_t* receiver, const char* name,
                                 const char* load_key);
    void(CLAP_ABI* add_plugin_id)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                  const clap_universal_plugin_id_t* plugin_id);
    void(CLAP_ABI* set_soundpack_id)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                     const char* soundpack_id);
    void(CLAP_ABI* set_flags)(const clap_preset_discovery_metadata_receiver_t* receiver, uint32_t flags);
    void(CLAP_ABI* add_creator)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                const char* creator);
    void(CLAP_ABI* set_description)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                    const char* description);
    // Both times are seconds since the Unix epoch, and 0 stands for unknown.
    void(CLAP_ABI* set_timestamps)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                   clap_timestamp creation_time, clap_timestamp modification_time);
    void(CLAP_ABI* add_feature)(const clap_preset_discovery_metadata_receiver_t* receiver,
                                const char* feature);
    void(CLAP_ABI* add_extra_info)(const clap_preset_discovery_metadata_receiver_t* receiver, const char* key,
                                   const char* value);
};
static_assert(sizeof(clap_preset_discovery_metadata_receiver) == 88);

using clap_preset_discovery_filetype_t = struct clap_preset_discovery_filetype;
// The extension is written without its dot.
struct clap_preset_discovery_filetype {
    const char* name;
    const char* description;
    const char* file_extension;
};
static_assert(sizeof(clap_preset_discovery_filetype) == 24);

using clap_preset_discovery_location_t = struct clap_preset_discovery_location;
// Which `location` is allowed depends on `kind`: a path for files, null for presets inside the
// plug-in. Each 4-byte number is followed by padding, as a pointer comes next, so four fields take
// 32 bytes.
struct clap_preset_discovery_location {
    uint32_t flags;
    const char* name;
    uint32_t kind;
    const char* location;
};
static_assert(sizeof(clap_preset_discovery_location) == 32);

using clap_preset_discovery_soundpack_t = struct clap_preset_discovery_soundpack;
// Its id is what set_soundpack_id refers to, so the two strings must match exactly.
struct clap_preset_discovery_soundpack {
    uint32_t flags;
    const char* id;
    const char* name;
    const char* description;
    const char* homepage_url;
    const char* vendor;
    const char* image_path;
    clap_timestamp release_timestamp;
};
static_assert(sizeof(clap_preset_discovery_soundpack) == 64);

using clap_preset_discovery_provider_descriptor_t = struct clap_preset_discovery_provider_descriptor;
struct clap_preset_discovery_provider_descriptor {
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
};
static_assert(sizeof(clap_preset_discovery_provider_descriptor) == 40);

using clap_preset_discovery_provider_t = struct clap_preset_discovery_provider;
// Reads preset metadata without a plug-in instance. It declares its file types, locations and
// sound packs to the indexer during init; the host then calls get_metadata for what it finds
// there.
struct clap_preset_discovery_provider {
    const clap_preset_discovery_provider_descriptor_t* desc;
    void* provider_data;
    bool(CLAP_ABI* init)(const clap_preset_discovery_provider_t* provider);
    void(CLAP_ABI* destroy)(const clap_preset_discovery_provider_t* provider);
    bool(CLAP_ABI* get_metadata)(const clap_preset_discovery_provider_t* provider, uint32_t location_kind,
                                 const char* location,
                                 const clap_preset_discovery_metadata_receiver_t* metadata_receiver);
    const void*(CLAP_ABI* get_extension)(const clap_preset_discovery_provider_t* provider,
                                         const char* extension_id);
};
static_assert(sizeof(clap_preset_discovery_provider) == 48);

using clap_preset_discovery_indexer_t = struct clap_preset_discovery_indexer;
// The host's counterpart to a provider, received at creation. indexer_data is the host's own, like
// host_data in clap_host.
struct clap_preset_discovery_indexer {
    clap_version_t clap_version;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    void* indexer_data;
    bool(CLAP_ABI* declare_filetype)(const clap_preset_discovery_indexer_t* indexer,
                                     const clap_preset_discovery_filetype_t* filetype);
    bool(CLAP_ABI* declare_location)(const clap_preset_discovery_indexer_t* indexer,
                                     const clap_preset_discovery_location_t* location);
    bool(CLAP_ABI* declare_soundpack)(const clap_preset_discovery_indexer_t* indexer,
                                      const clap_preset_discovery_soundpack_t* soundpack);
    const void*(CLAP_ABI* get_extension)(const clap_preset_discovery_indexer_t* indexer,
                                         const char* extension_id);
};
static_assert(sizeof(clap_preset_discovery_indexer) == 88);

using clap_preset_discovery_factory_t = struct clap_preset_discovery_factory;
// Works like the plug-in factory: list the descriptors by index, then create by id.
struct clap_preset_discovery_factory {
    uint32_t(CLAP_ABI* count)(const clap_preset_discovery_factory_t* factory);
    const clap_preset_discovery_provider_descriptor_t*(CLAP_ABI* get_descriptor)(
        const clap_preset_discovery_factory_t* factory, uint32_t index);
    const clap_preset_discovery_provider_t*(CLAP_ABI* create)(const clap_preset_discovery_factory_t* factory,
                                                              const clap_preset_discovery_indexer_t* indexer,
                                                              const char* provider_id);
};
static_assert(sizeof(clap_preset_discovery_factory) == 24);

// Audio ports

inline constexpr char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
inline constexpr char CLAP_PORT_STEREO[] = "stereo";

enum {
    CLAP_AUDIO_PORT_IS_MAIN = 1,
};

using clap_audio_port_info_t = struct clap_audio_port_info;
// The host owns this struct and the plug-in fills it in. The name starts at byte 4, port_type sits
// at 272 after padding, and the tail is padded to 288.
struct clap_audio_port_info {
    clap_id id;
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    // Id of the port on the other side that may share its buffer, or CLAP_INVALID_ID when in-place
    // processing is not supported.
    clap_id in_place_pair;
};
static_assert(sizeof(clap_audio_port_info) == 288);

using clap_plugin_audio_ports_t = struct clap_plugin_audio_ports;
// Inputs and outputs are separate lists, each with indices from 0, and is_input picks the list.
struct clap_plugin_audio_ports {
    uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin, bool is_input);
    bool(CLAP_ABI* get)(const clap_plugin_t* plugin, uint32_t index, bool is_input,
                        clap_audio_port_info_t* info);
};
static_assert(sizeof(clap_plugin_audio_ports) == 16);

// Note ports

inline constexpr char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";

// Bits, not a sequence: a port that takes both has 2 | 4 = 6 in supported_dialects, while
// preferred_dialect names a single one.
enum {
    CLAP_NOTE_DIALECT_MIDI = 2,
    CLAP_NOTE_DIALECT_MIDI_MPE = 4,
};

using clap_note_port_info_t = struct clap_note_port_info;
struct clap_note_port_info {
    clap_id id;
    uint32_t supported_dialects;
    uint32_t preferred_dialect;
    char name[CLAP_NAME_SIZE];
};
static_assert(sizeof(clap_note_port_info) == 268);

using clap_plugin_note_ports_t = struct clap_plugin_note_ports;
struct clap_plugin_note_ports {
    uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin, bool is_input);
    bool(CLAP_ABI* get)(const clap_plugin_t* plugin, uint32_t index, bool is_input,
                        clap_note_port_info_t* info);
};
static_assert(sizeof(clap_plugin_note_ports) == 16);

// Editor

inline constexpr char CLAP_EXT_GUI[] = "clap.gui";
inline constexpr char CLAP_WINDOW_API_WIN32[] = "win32";
using clap_hwnd = void*;
using clap_nsview = void*;
using clap_xwnd = unsigned long;

using clap_window_t = struct clap_window;
// `api` decides which union member may be read, so it has to be checked first. The pointer members
// keep the union at 8 bytes even where unsigned long has only 4, as on Windows.
struct clap_window {
    const char* api;
    union {
        clap_nsview cocoa;
        clap_xwnd x11;
        clap_hwnd win32;
        void* ptr;
    };
};
static_assert(sizeof(clap_window) == 16);

using clap_gui_resize_hints_t = struct clap_gui_resize_hints;
// Three one-byte flags and one byte of padding precede the two ratio numbers, which matter only
// when preserve_aspect_ratio is set.
struct clap_gui_resize_hints {
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
};
static_assert(sizeof(clap_gui_resize_hints) == 12);

using clap_plugin_gui_t = struct clap_plugin_gui;
// The editor's life runs from create to destroy, and size, parent and visibility calls belong in
// between. For an embedded editor set_parent comes before show; set_transient is for a floating
// one.
struct clap_plugin_gui {
    bool(CLAP_ABI* is_api_supported)(const clap_plugin_t* plugin, const char* api, bool is_floating);
    bool(CLAP_ABI* get_preferred_api)(const clap_plugin_t* plugin, const char** api, bool* is_floating);
    bool(CLAP_ABI* create)(const clap_plugin_t* plugin, const char* api, bool is_floating);
    void(CLAP_ABI* destroy)(const clap_plugin_t* plugin);
    bool(CLAP_ABI* set_scale)(const clap_plugin_t* plugin, double scale);
    bool(CLAP_ABI* get_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool(CLAP_ABI* can_resize)(const clap_plugin_t* plugin);
    bool(CLAP_ABI* get_resize_hints)(const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    // Width and height go in as a wish and come out as the nearest size the editor accepts, ready
    // for set_size.
    bool(CLAP_ABI* adjust_size)(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool(CLAP_ABI* set_size)(const clap_plugin_t* plugin, uint32_t width, uint32_t height);
    bool(CLAP_ABI* set_parent)(const clap_plugin_t* plugin, const clap_window_t* window);
    bool(CLAP_ABI* set_transient)(const clap_plugin_t* plugin, const clap_window_t* window);
    void(CLAP_ABI* suggest_title)(const clap_plugin_t* plugin, const char* title);
    bool(CLAP_ABI* show)(const clap_plugin_t* plugin);
    bool(CLAP_ABI* hide)(const clap_plugin_t* plugin);
};
static_assert(sizeof(clap_plugin_gui) == 120);

using clap_host_gui_t = struct clap_host_gui;
struct clap_host_gui {
    void(CLAP_ABI* resize_hints_changed)(const clap_host_t* host);
    bool(CLAP_ABI* request_resize)(const clap_host_t* host, uint32_t width, uint32_t height);
    bool(CLAP_ABI* request_show)(const clap_host_t* host);
    bool(CLAP_ABI* request_hide)(const clap_host_t* host);
    // With was_destroyed true the window is already gone, and the host answers with the editor's
    // destroy to complete the clean-up.
    void(CLAP_ABI* closed)(const clap_host_t* host, bool was_destroyed);
};
static_assert(sizeof(clap_host_gui) == 40);

// Latency

inline constexpr char CLAP_EXT_LATENCY[] = "clap.latency";

using clap_plugin_latency_t = struct clap_plugin_latency;
// The latency is counted in samples, so the same delay in time gives another number at another
// sample rate.
struct clap_plugin_latency {
    uint32_t(CLAP_ABI* get)(const clap_plugin_t* plugin);
};
static_assert(sizeof(clap_plugin_latency) == 8);

using clap_host_latency_t = struct clap_host_latency;
struct clap_host_latency {
    void(CLAP_ABI* changed)(const clap_host_t* host);
};
static_assert(sizeof(clap_host_latency) == 8);

// Log

inline constexpr char CLAP_EXT_LOG[] = "clap.log";

// Starts at 1 because 0 is the standard's debug level, which is not declared here.
enum {
    CLAP_LOG_INFO = 1,
    CLAP_LOG_WARNING = 2,
    CLAP_LOG_ERROR = 3,
};

using clap_log_severity = int32_t;

using clap_host_log_t = struct clap_host_log;
struct clap_host_log {
    void(CLAP_ABI* log)(const clap_host_t* host, clap_log_severity severity, const char* msg);
};
static_assert(sizeof(clap_host_log) == 8);

// Parameters

inline constexpr char CLAP_EXT_PARAMS[] = "clap.params";

// Bits to be combined. An enum parameter must be stepped too, so it carries 0x10000 | 1 = 0x10001.
enum {
    CLAP_PARAM_IS_STEPPED = 1,
    CLAP_PARAM_IS_AUTOMATABLE = 0x20,
    CLAP_PARAM_IS_MODULATABLE = 0x400,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 0x800,
    CLAP_PARAM_REQUIRES_PROCESS = 0x8000,
    CLAP_PARAM_IS_ENUM = 0x10000,
};

using clap_param_info_flags = uint32_t;

using clap_param_info_t = struct clap_param_info;
// Filled in by the plug-in. The id must stay stable since saved automation refers to it, and
// `module` is a path with slashes that groups parameters. Two arrays of 256 and 1024 bytes, 16
// bytes before them and three doubles after make 1320.
struct clap_param_info {
    clap_id id;
    clap_param_info_flags flags;
    void* cookie;
    char name[CLAP_NAME_SIZE];
    char module[CLAP_PATH_SIZE];
    double min_value;
    double max_value;
    double default_value;
};
static_assert(sizeof(clap_param_info) == 1320);

using clap_plugin_params_t = struct clap_plugin_params;
struct clap_plugin_params {
    uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin);
    // The one call here that takes an index; the others take the id found through it.
    bool(CLAP_ABI* get_info)(const clap_plugin_t* plugin, uint32_t param_index,
                             clap_param_info_t* param_info);
    bool(CLAP_ABI* get_value)(const clap_plugin_t* plugin, clap_id param_id, double* out_value);
    bool(CLAP_ABI* value_to_text)(const clap_plugin_t* plugin, clap_id param_id, double value,
                                  char* out_buffer, uint32_t out_buffer_capacity);
    bool(CLAP_ABI* text_to_value)(const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                                  double* out_value);
    // Delivers parameter events when no process call does, and never runs at the same time as
    // process.
    void(CLAP_ABI* flush)(const clap_plugin_t* plugin, const clap_input_events_t* in,
                          const clap_output_events_t* out);
};
static_assert(sizeof(clap_plugin_params) == 48);

// Bits, with those for 2 and 4 left out. A full rescan means that the parameter list itself may
// differ, which requires a deactivated plug-in.
enum {
    CLAP_PARAM_RESCAN_VALUES = 1,
    CLAP_PARAM_RESCAN_ALL = 8,
};

using clap_param_rescan_flags = uint32_t;
using clap_param_clear_flags = uint32_t;

using clap_host_params_t = struct clap_host_params;
struct clap_host_params {
    void(CLAP_ABI* rescan)(const clap_host_t* host, clap_param_rescan_flags flags);
    void(CLAP_ABI* clear)(const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
    void(CLAP_ABI* request_flush)(const clap_host_t* host);
};
static_assert(sizeof(clap_host_params) == 24);

// Preset loading

inline constexpr char CLAP_EXT_PRESET_LOAD[] = "clap.preset-load/2";
inline constexpr char CLAP_EXT_PRESET_LOAD_COMPAT[] = "clap.preset-load.draft/2";

using clap_plugin_preset_load_t = struct clap_plugin_preset_load;
// The kind, location and load_key have the same meaning as in preset discovery, so a host can pass
// on what a provider reported.
struct clap_plugin_preset_load {
    bool(CLAP_ABI* from_location)(const clap_plugin_t* plugin, uint32_t location_kind, const char* location,
                                  const char* load_key);
};
static_assert(sizeof(clap_plugin_preset_load) == 8);

using clap_host_preset_load_t = struct clap_host_preset_load;
struct clap_host_preset_load {
    void(CLAP_ABI* on_error)(const clap_host_t* host, uint32_t location_kind, const char* location,
                             const char* load_key, int32_t os_error, const char* msg);
    void(CLAP_ABI* loaded)(const clap_host_t* host, uint32_t location_kind, const char* location,
                           const char* load_key);
};
static_assert(sizeof(clap_host_preset_load) == 16);

// Remote controls

inline constexpr char CLAP_EXT_REMOTE_CONTROLS[] = "clap.remote-controls/2";

enum {
    CLAP_REMOTE_CONTROLS_COUNT = 8,
};

using clap_remote_controls_page_t = struct clap_remote_controls_page;
// The page's eight slots map to hardware knobs in order. The fields end at byte 549 and are padded
// to 552.
struct clap_remote_controls_page {
    char section_name[CLAP_NAME_SIZE];
    clap_id page_id;
    char page_name[CLAP_NAME_SIZE];
    // The length must equal CLAP_REMOTE_CONTROLS_COUNT. A slot without a parameter holds
    // CLAP_INVALID_ID.
    clap_id param_ids[8];
    bool is_for_preset;
};
static_assert(sizeof(clap_remote_controls_page) == 552);

using clap_plugin_remote_controls_t = struct clap_plugin_remote_controls;
struct clap_plugin_remote_controls {
    uint32_t(CLAP_ABI* count)(const clap_plugin_t* plugin);
    bool(CLAP_ABI* get)(const clap_plugin_t* plugin, uint32_t page_index, clap_remote_controls_page_t* page);
};
static_assert(sizeof(clap_plugin_remote_controls) == 16);

// State

using clap_istream_t = struct clap_istream;
struct clap_istream {
    void* ctx;
    // Returns the bytes read, 0 at the end and -1 on error. A stream may give less than asked for,
    // so the reader has to loop.
    int64_t(CLAP_ABI* read)(const clap_istream_t* stream, void* buffer, uint64_t size);
};
static_assert(sizeof(clap_istream) == 16);

using clap_ostream_t = struct clap_ostream;
struct clap_ostream {
    void* ctx;
    // May likewise take only part of the buffer, so the writer continues from the returned count
    // until all is written.
    int64_t(CLAP_ABI* write)(const clap_ostream_t* stream, const void* buffer, uint64_t size);
};
static_assert(sizeof(clap_ostream) == 16);

inline constexpr char CLAP_EXT_STATE[] = "clap.state";

using clap_plugin_state_t = struct clap_plugin_state;
// load must understand what save wrote, including data saved by earlier releases in existing
// projects.
struct clap_plugin_state {
    bool(CLAP_ABI* save)(const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool(CLAP_ABI* load)(const clap_plugin_t* plugin, const clap_istream_t* stream);
};
static_assert(sizeof(clap_plugin_state) == 16);

using clap_host_state_t = struct clap_host_state;
struct clap_host_state {
    // Tells the host that the state has changed and needs saving again.
    void(CLAP_ABI* mark_dirty)(const clap_host_t* host);
};
static_assert(sizeof(clap_host_state) == 8);

// Voice information

inline constexpr char CLAP_EXT_VOICE_INFO[] = "clap.voice-info";

enum {
    CLAP_VOICE_INFO_SUPPORTS_OVERLAPPING_NOTES = 1,
};

using clap_voice_info_t = struct clap_voice_info;
// voice_count is how many voices the current patch can use, and voice_capacity the upper bound for
// it, so the count never exceeds the capacity.
struct clap_voice_info {
    uint32_t voice_count;
    uint32_t voice_capacity;
    uint64_t flags;
};
static_assert(sizeof(clap_voice_info) == 16);

using clap_plugin_voice_info_t = struct clap_plugin_voice_info;
struct clap_plugin_voice_info {
    bool(CLAP_ABI* get)(const clap_plugin_t* plugin, clap_voice_info_t* info);
};
static_assert(sizeof(clap_plugin_voice_info) == 8);

using clap_host_voice_info_t = struct clap_host_voice_info;
struct clap_host_voice_info {
    void(CLAP_ABI* changed)(const clap_host_t* host);
};
static_assert(sizeof(clap_host_voice_info) == 8);

// Only a declaration; the plug-in defines it once. C linkage keeps the name unmangled, because
// hosts look up exactly "clap_entry" in the loaded library.
CLAP_EXPORT extern const clap_plugin_entry_t clap_entry;

} // extern "C"
