// A stand-in for the Velunta engine: just enough of one to develop and test the module against.

#include "editor.h"
#include "parameters.h"
#include "voices.h"

#include "engine/block_records.h"
#include "engine/records.h"
#include "support/text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace stand_in {
namespace {

// Stands for an unknown opcode, a failed request and a caught exception alike, so the return value
// does not tell them apart.
constexpr std::int32_t refused = -1;
constexpr std::uint32_t productId = 4242;
constexpr std::int32_t slotCount = 1024;
constexpr std::int32_t fileLocationKind = 0;

// Slots without a parameter share this record. It has static lifetime, so the pointer handed to
// the host stays valid.
constexpr EngineParamInfo unusedSlot;

// Saved state is the raw bytes of this struct: 4 for the magic and 6 * 4 for the values, 28 in
// all. Reordering or adding parameters changes what stored states mean or whether their size is
// accepted.
struct State {
    static constexpr std::uint32_t expectedMagic = 0x31495351;

    std::uint32_t magic = expectedMagic;
    Values values{};
};

// Has the lock and unlock that std::lock_guard and std::unique_lock expect. An SRW lock is not
// recursive: a thread that takes it twice deadlocks.
class Lock {
public:
    void lock() { AcquireSRWLockExclusive(&native); }
    void unlock() { ReleaseSRWLockExclusive(&native); }

private:
    SRWLOCK native = SRWLOCK_INIT;
};

std::int32_t answer(bool done) {
    return done ? ENGINE_OK : refused;
}

// Without streams and std::filesystem: MinGW's leave handles behind when a library is unloaded.
std::optional<std::string> readFile(const std::string& path) {
    // A UTF-8 byte yields at most one UTF-16 unit, so the byte count plus one for the terminator
    // is enough room.
    std::wstring widePath(path.size() + 1, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, widePath.data(), static_cast<int>(widePath.size()));
    // The file is closed on each way out. A unique_ptr skips its deleter for null, so a failed
    // open does not reach fclose.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(_wfopen(widePath.c_str(), L"rb"), std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string text;
    // The int keeps a byte of 0xFF distinct from EOF; a char would not.
    for (int c = 0; (c = std::fgetc(file.get())) != EOF;) {
        text += static_cast<char>(c);
    }
    return text;
}

// A preset sets parameters with elements such as <param name="Main Level" value="0.5"/>.
std::optional<Values> parsePreset(const std::string& text) {
    // Starting from the defaults means that a parameter the preset leaves out is reset instead of
    // keeping its former value.
    Values values = defaultValues();
    for (std::size_t i = 0; i < parameterCount; ++i) {
        // This is a plain text search, not XML parsing: value must follow name after a single
        // space, and the first match counts.
        const std::string opening = std::string("name=\"") + parameters[i].info.name + "\" value=\"";
        if (const std::size_t found = text.find(opening); found != std::string::npos) {
            // Parsing stops at the closing quote, so 0.5"/> gives 0.5. One unreadable or
            // out-of-range value rejects the whole preset.
            const auto parsed =
                std::from_chars(&text[found + opening.size()], text.data() + text.size(), values[i]);
            if (parsed.ec != std::errc{} || !isInRange(i, values[i])) {
                return std::nullopt;
            }
        }
    }
    return values;
}

// Reports to the host come from the main thread only, and never while `guard` is held.
class Instance {
public:
    // The directory is copied into a string, so the record need not outlive the call.
    explicit Instance(const EngineCreateRecord& record) : baseDir(record.baseDir) {}

    // The opcodes handled here either take the lock themselves further down or deal with the
    // editor. Taking the lock for them here would deadlock in replaceValues; the others run under
    // it in serveGuarded.
    std::int32_t serve(std::int32_t opcode, void* p1, void* p2, std::int32_t i1) {
        switch (opcode) {
        case ENGINE_EXTENDED:
            return serveExtended(i1, p1);
        case ENGINE_SET_STATE:
            return answer(setState(p1, i1));
        case ENGINE_EDITOR_OPEN:
            return answer(editor && editor->open());
        case ENGINE_EDITOR_CLOSE:
            if (editor) {
                editor->close();
            }
            return answer(editor.has_value());
        default:
            return serveGuarded(opcode, p1, p2, i1);
        }
    }

    // The editor's handle is that of its instance, which has at most one.
    bool createEditor(const char* productFile) {
        // The product file only has to be readable; its contents are dropped.
        if (editor || !readFile(productFile)) {
            return false;
        }
        editor.emplace([this](float value) { editLevel(value); });
        return true;
    }

    std::optional<Editor> editor;

private:
    std::int32_t serveGuarded(std::int32_t opcode, void* p1, void* p2, std::int32_t i1) {
        // Held for a whole ENGINE_PROCESS call, so a preset, state or editor change lands between
        // blocks and not inside one.
        const std::lock_guard lock(guard);
        // For the two parameter opcodes i1 is a slot. The other cases do not use the index.
        const std::size_t index = indexOfSlot(i1);
        switch (opcode) {
        case ENGINE_SET_RATE_AND_BLOCK:
            // A rate of zero or less is refused and leaves the former one in use.
            sampleRate = i1 > 0 ? i1 : sampleRate;
            return answer(i1 > 0);
        case ENGINE_ACTIVATE:
            // The rate is checked but not stored; rendering uses the one from
            // ENGINE_SET_RATE_AND_BLOCK.
            return answer(static_cast<const EngineActivateRecord*>(p1)->sampleRate > 0);
        case ENGINE_START_PROCESSING:
            return ENGINE_OK;
        case ENGINE_STOP_PROCESSING:
            voices.silence();
            return ENGINE_OK;
        case ENGINE_PROCESS:
            process(*static_cast<const EngineProcessRecord*>(p1));
            return ENGINE_OK;
        case ENGINE_GET_PARAM_VALUE:
            *static_cast<float*>(p1) = index < parameterCount ? values[index] : 0.0F;
            // A slot below 1024 without a parameter is still a success and reads as 0. Slot 1024
            // is refused, though the output has been written by then.
            return answer(i1 < slotCount);
        case ENGINE_GET_PARAM_INFO:
            *static_cast<const EngineParamInfo**>(p1) =
                index < parameterCount ? &parameters[index].info : &unusedSlot;
            return answer(i1 < slotCount);
        case ENGINE_GET_STATE:
            // The host gets a pointer into this member, not a copy. The next ENGINE_GET_STATE
            // overwrites it, so the bytes must be used or copied before that.
            savedState.values = values;
            *static_cast<const void**>(p1) = &savedState;
            *static_cast<std::int32_t*>(p2) = sizeof(savedState);
            return ENGINE_OK;
        case ENGINE_REMOVE_HOST_CALLBACK:
            host = {};
            return ENGINE_OK;
        default:
            return refused;
        }
    }

    std::int32_t serveExtended(std::int32_t selector, void* record) {
        switch (selector) {
        case ENGINE_GET_INFO:
            *static_cast<EngineInfoRecord*>(record) = {
                .infoValue = 1, .infoText1 = "stand-in", .infoText2 = "sine voices"};
            return ENGINE_OK;
        case ENGINE_GET_CURRENT_PRODUCT:
            *static_cast<EngineProductRecord*>(record) = {.productId = productId,
                                                          .slots = slotCount,
                                                          .productText1 = "stand-in",
                                                          .productText2 = "devkit"};
            return ENGINE_OK;
        case ENGINE_ADD_HOST_CALLBACK_RECORD: {
            // Locked in this case alone, because loadPreset locks for itself.
            const std::lock_guard lock(guard);
            host = *static_cast<const HostCallbackRecord*>(record);
            return ENGINE_OK;
        }
        case ENGINE_LOAD_PRESET:
            return answer(loadPreset(*static_cast<const PresetLoadRecord*>(record)));
        default:
            return refused;
        }
    }

    void process(const EngineProcessRecord& block) {
        std::uint32_t rendered = 0;
        // Each event splits the block, so it takes effect at its own frame. With one event at 100
        // in a block of 256, frames 0 to 99 are rendered before it is applied and 100 to 255
        // after.
        for (const EngineEvent& event : std::span(block.events->events, block.events->count)) {
            // Time cannot run backwards or past the block: after an event at 100, one stamped 60
            // counts as 100, and one stamped 300 in a block of 256 counts as 256.
            const std::uint32_t time = std::clamp(event.eventTime, rendered, block.frames);
            // The exchange passes the old position as the beginning and moves it on to this
            // event's time.
            voices.render(values, sampleRate, block.outputs, std::exchange(rendered, time), time);
            if (event.midi2Marker != ENGINE_EVENT_MIDI2) {
                apply(event);
            }
        }
        voices.render(values, sampleRate, block.outputs, rendered, block.frames);
    }

    void apply(const EngineEvent& event) {
        if (event.eventType == ENGINE_EVENT_NOTE_ON) {
            voices.start(event.keyOrId, event.noteId, event.eventValue);
        } else if (event.eventType == ENGINE_EVENT_NOTE_OFF) {
            voices.stop(event.keyOrId, event.noteId);
        } else if (event.eventType == ENGINE_EVENT_PARAM_VALUE) {
            // An unknown slot or a value out of range is dropped. The host gets no report, since
            // the lock is held here.
            if (const std::size_t index = indexOfSlot(event.keyOrId);
                index < parameterCount && isInRange(index, event.eventValue)) {
                values[index] = event.eventValue;
            }
        } else if (event.eventType == ENGINE_EVENT_MIDI) {
            // The low four bits are the MIDI channel; dropping them makes all channels play alike.
            const int status = event.midiData[0] & 0xF0;
            const int key = event.midiData[1];
            // By MIDI convention a note-on with velocity 0 is a release, which the next branch
            // handles.
            if (status == 0x90 && event.midiData[2] != 0) {
                // MIDI has no note ids, so the key stands in for one, the form that Voices::stop
                // takes to mean every note of the key. Velocity 127 becomes 1.0.
                voices.start(key, key, event.midiData[2] / 127.0F);
            } else if (status == 0x90 || status == 0x80) {
                voices.stop(key, key);
            }
        }
    }

    bool setState(const void* bytes, std::int32_t size) {
        State state;
        // Checked before the copy, so that memcpy reads exactly as many bytes as the caller
        // announced.
        if (size != sizeof(state)) {
            return false;
        }
        std::memcpy(&state, bytes, sizeof(state));
        bool isValid = state.magic == State::expectedMagic;
        // All values are checked before one is taken over, so a refused state leaves the current
        // values as they were.
        for (std::size_t i = 0; i < parameterCount; ++i) {
            isValid = isValid && isInRange(i, state.values[i]);
        }
        if (isValid) {
            replaceValues(state.values);
        }
        return isValid;
    }

    // A file location names its preset without the extension, a load key with it.
    bool loadPreset(const PresetLoadRecord& record) {
        // Bundle B and preset Lead give Presets/B/Lead.veluntax under the base directory.
        std::string path = baseDir + "/Presets/" + record.bundleId + "/" + record.preset->presetPath;
        path += path.ends_with(".veluntax") ? "" : ".veluntax";
        const auto text = readFile(path);
        const auto preset = text ? parsePreset(*text) : std::nullopt;
        if (!preset || record.preset->productId != productId) {
            return false;
        }
        // The values change before either report goes out, so a host that reads them in its
        // callback gets the new ones. A preset thus causes HOST_STATE_CHANGED first, then
        // HOST_PRESET_LOADED.
        replaceValues(*preset);
        report(HOST_PRESET_LOADED, path.data(), fileLocationKind);
        return true;
    }

    void replaceValues(const Values& replacement) {
        {
            // The inner scope releases the lock before report, which takes it again.
            const std::lock_guard lock(guard);
            values = replacement;
        }
        report(HOST_STATE_CHANGED);
    }

    void editLevel(float value) {
        {
            const std::lock_guard lock(guard);
            values[level] = value;
        }
        // The callback's pointer is not const, but the record is a constant and must not be
        // written through it.
        report(HOST_PARAM_CHANGED, const_cast<EngineParamInfo*>(&parameters[level].info), 0,
               parameters[level].slot, value);
    }

    void report(HostOpcode id, void* p1 = nullptr, std::int32_t i1 = 0, std::int32_t i2 = 0, float f = 0) {
        std::unique_lock lock(guard);
        // The record is copied under the lock and called after unlocking, because the host may
        // call straight back, for instance to read a value, and that takes the same lock.
        const HostCallbackRecord listener = host;
        lock.unlock();
        if (listener.callback != nullptr) {
            listener.callback(id, p1, nullptr, i1, i2, 0, f, listener.context);
        }
    }

    const std::string baseDir;
    // Guards everything below.
    Lock guard;
    HostCallbackRecord host;
    Values values = defaultValues();
    State savedState;
    Voices voices;
    double sampleRate = 44100;
};

// Handles creation, destruction and the editor opcodes that need the handle itself, and passes the
// rest to the instance. A handle is the address of an Instance; for ENGINE_EDITOR_CREATE it
// arrives in v.
std::int32_t dispatch(Instance* instance, std::int32_t opcode, void* p1, void* p2, std::int64_t v,
                      std::int32_t i1) {
    switch (opcode) {
    case ENGINE_GET_DETAILS:
        copyText(*static_cast<char (*)[128]>(p1), "stand-in engine for development");
        return ENGINE_OK;
    case ENGINE_CREATE_INSTANCE:
        *static_cast<EngineHandle*>(p2) =
            reinterpret_cast<EngineHandle>(new Instance(*static_cast<const EngineCreateRecord*>(p1)));
        return ENGINE_OK;
    case ENGINE_DESTROY_INSTANCE:
        // Destroys the editor as well, and with it a window that is still open.
        delete instance;
        return ENGINE_OK;
    case ENGINE_EDITOR_CREATE:
        if (!reinterpret_cast<Instance*>(v)->createEditor(static_cast<const char*>(p1))) {
            return refused;
        }
        *static_cast<EngineHandle*>(p2) = v;
        return ENGINE_OK;
    case ENGINE_EDITOR_DESTROY:
        instance->editor.reset();
        return ENGINE_OK;
    case ENGINE_EDITOR_SET_PARENT:
        // Without an editor, value() throws, and veluntaOpcode turns that into a refusal.
        instance->editor.value().setParent(static_cast<HWND>(p1));
        return ENGINE_OK;
    // The height goes to the first pointer and the width to the second.
    case ENGINE_EDITOR_GET_SIZE:
        *static_cast<std::int32_t*>(p1) = Editor::height;
        *static_cast<std::int32_t*>(p2) = Editor::width;
        return ENGINE_OK;
    default:
        return instance != nullptr ? instance->serve(opcode, p1, p2, i1) : refused;
    }
}

} // namespace
} // namespace stand_in

extern "C" __declspec(dllexport) std::int32_t veluntaOpcode(EngineHandle instance, std::int32_t opcode,
                                                            void* p1, void* p2, std::int64_t v,
                                                            std::int32_t i1, std::int32_t /*i2*/,
                                                            std::int32_t /*i3*/, float /*f*/) {
    // An exception must not leave through this C interface, so a failed allocation, for one,
    // becomes a refusal.
    try {
        return stand_in::dispatch(reinterpret_cast<stand_in::Instance*>(instance), opcode, p1, p2, v, i1);
    } catch (const std::exception&) {
        return stand_in::refused;
    }
}
