// Preset files, locations and load keys.

#include "fuzzing.h"

#include "recording.h"
#include "support/text.h"

void fuzz(FuzzedDataProvider& input) {
    // CLAP defines 0 for a file and 1 for the plugin itself. 2 is an unknown kind.
    const auto kind = input.ConsumeIntegralInRange(0U, 2U);
    const Text location(input);
    const Text loadKey(input);
    const std::string presetPath = fake::presetsFolder + "/Preset.veluntax";
    // Takes the rest of the input, so the kind and the texts must be drawn before it.
    fake::system().files[presetPath].bytes = input.ConsumeRemainingBytesAsString();

    RecordingIndexer indexer(clap_entry);
    // A file at this path must be listed whatever its bytes are, and no quote from it may reach
    // the host.
    REQUIRE(indexer.describe(presetPath.c_str()));
    for (const std::string& call : indexer.takeCalls()) {
        REQUIRE(call.find('"') == std::string::npos);
    }

    const bool isListed = indexer.describe(location, kind);
    const Texts calls = indexer.takeCalls();
    REQUIRE(isListed == !calls.empty());

    const Plugin plugin;
    const bool isLoaded = plugin.instance.loadPreset(kind, location, loadKey);
    const fake::Engine& engine = fake::engine();
    REQUIRE(textIn(engine.presetLoad.bundleId).size() < 128 && textIn(engine.preset.presetPath).size() < 512);
    // The bundle id shows whether the engine was told of the preset, which must agree with the
    // returned result.
    REQUIRE(isLoaded == textIn(engine.presetLoad.bundleId).starts_with("com."));
    // What the host lists must load, under the name that it was listed by.
    REQUIRE(!isListed ||
            (isLoaded && calls[0].starts_with(std::string("begin_preset|") + engine.preset.presetPath)));
}
