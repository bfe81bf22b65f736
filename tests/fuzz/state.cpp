// State streams that move any number of bytes, fail, or claim more than they were asked for.

#include "fuzzing.h"

namespace {

// Decides what each stream call claims to move, and records what really moved. hasFailed is set
// anew by each call, so it tells of the last one.
struct Script {
    FuzzedDataProvider& input;
    std::string moved{};
    bool hasFailed = false;

    // How many of `asked` bytes the next call claims to move.
    std::int64_t next(std::uint64_t asked) {
        const auto room = static_cast<std::int64_t>(asked);
        const std::int64_t few = std::min<std::int64_t>(room, input.ConsumeIntegral<std::uint8_t>());
        // Each full read doubles the module's buffer.
        const std::int64_t all = moved.size() < 600000 ? room : few;
        // Half of the choices fail: the two negative counts and the two above what was asked. Once
        // the input has run out, the first choice is taken with a few of 0, which ends a read.
        const std::int64_t count =
            input.PickValueInArray<std::int64_t>({few, few, few, all, -1, room + 1, INT64_MAX, INT64_MIN});
        hasFailed = count < 0 || count > room;
        return count;
    }
};

std::int64_t read(const clap_istream_t* stream, void* buffer, std::uint64_t size) {
    auto& script = *static_cast<Script*>(stream->ctx);
    const std::int64_t count = script.next(size);
    // After a false claim the buffer stays unwritten and nothing is recorded, so the module must
    // not use those bytes.
    if (!script.hasFailed) {
        std::memset(buffer, script.input.ConsumeIntegral<char>(), static_cast<std::size_t>(count));
        script.moved.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
    }
    return count;
}

std::int64_t write(const clap_ostream_t* stream, const void* buffer, std::uint64_t size) {
    auto& script = *static_cast<Script*>(stream->ctx);
    const std::int64_t count = script.next(size);
    if (!script.hasFailed) {
        script.moved.append(static_cast<const char*>(buffer), static_cast<std::size_t>(count));
    }
    return count;
}

} // namespace

void fuzz(FuzzedDataProvider& input) {
    const Plugin plugin;
    const devkit::Instance& instance = plugin.instance;
    fake::Engine& engine = fake::engine();
    engine.takesNotes = false;

    const std::string state = input.ConsumeRandomLengthString();
    engine.stateBytes = input.ConsumeBool() ? nullptr : state.data();
    // The size may be negative, and the bytes may be null with a size that is not zero.
    engine.stateSize = static_cast<std::int32_t>(state.size()) * (input.ConsumeBool() ? -1 : 1);
    Script saving{input};
    const clap_ostream_t out{&saving, write};
    // Saving must succeed exactly when a state that is not empty has arrived whole, however many
    // pieces it took.
    REQUIRE(instance.state().save(instance.plugin, &out) == (!state.empty() && saving.moved == state));

    Script loading{input};
    bool wasSent = false;
    engine.during = [&](std::int32_t request, const EngineArguments& a) {
        if (request == ENGINE_SET_STATE) {
            wasSent = true;
            // Checked during the request, while the engine's pointer to the bytes is valid.
            REQUIRE(std::string_view(static_cast<const char*>(a.p1), static_cast<std::size_t>(a.i1)) ==
                    loading.moved);
        }
    };
    const clap_istream_t in{&loading, read};
    const bool isLoaded = instance.state().load(instance.plugin, &in);
    // A load counts as done just when the engine got the bytes, and a stream that failed or was
    // empty must not reach it.
    REQUIRE(isLoaded == wasSent && isLoaded == (!loading.hasFailed && !loading.moved.empty()));
    // The plugin is destroyed after loading and wasSent, so a later request would find the hook's
    // references dead.
    engine.during = nullptr;
}
