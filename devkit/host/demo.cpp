// A small host: loads a .clap file, lists what it offers, plays a phrase and writes it to a WAV file.

#include "host/indexer.h"
#include "host/instance.h"
#include "host/module_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

using namespace devkit;

constexpr std::uint32_t sampleRate = 48000;
constexpr std::uint32_t blockFrames = 256;

// Throws on failure, which ends the demo through the handler in wmain. The message is built even
// when the condition holds.
void require(bool holds, const std::string& failure) {
    if (!holds) {
        throw std::runtime_error(failure);
    }
}

void listParameters(const Instance& instance) {
    std::printf("\nParameters:\n");
    for (std::uint32_t i = 0; i < instance.params().count(instance.plugin); ++i) {
        clap_param_info_t info;
        require(instance.params().get_info(instance.plugin, i, &info), "a parameter has no description");
        const auto value = instance.value(info.id);
        require(value.has_value(), std::string(info.name) + " has no value");
        // A parameter whose value has no text is listed with a blank. The temporary string lives
        // until printf returns.
        std::printf("  %4u  %-18s %s\n", info.id, info.name,
                    instance.valueText(info.id, *value).value_or("").c_str());
    }
}

// Gives the left and right samples in turn.
std::vector<std::int16_t> playPhrase(Instance& instance) {
    constexpr int keys[] = {57, 60, 64, 69, 67, 64, 60, 57};
    // A note starts every 12000 frames and is held for 9000 of them. The second goes on at 12000
    // and off at 21000, before the third at 24000, so the score is in time order, as the loop
    // below needs.
    constexpr std::uint32_t noteFrames = sampleRate / 4;
    std::vector<Event> score;
    for (std::uint32_t i = 0; i < std::size(keys); ++i) {
        score.push_back(noteOn(i * noteFrames, keys[i]));
        score.push_back(noteOff(i * noteFrames + noteFrames * 3 / 4, keys[i]));
    }

    require(instance.start(sampleRate, blockFrames), "the plug-in did not start processing");
    std::vector<std::int16_t> samples;
    auto next = score.begin();
    // The last release is at 93000, and half a second more leaves room for the sound to fade. That
    // makes 458 blocks, the first starting at 0 and the last at 116992.
    for (std::uint32_t start = 0; start < score.back().header.time + sampleRate / 2; start += blockFrames) {
        Block block(blockFrames);
        for (; next != score.end() && next->header.time < start + blockFrames; ++next) {
            // Event times count from the start of their block: the note at 12000 falls into the
            // block that begins at 11776 and gets time 224.
            block.input.events.emplace_back(*next).header.time -= start;
        }
        // At 120 beats per minute two beats pass each second, so frame 48000 is beat 2. The event
        // must stay alive until process returns, because the block holds its address.
        const Event transport = playingAt(2.0 * start / sampleRate);
        block.record.transport = &transport.transport;
        require(instance.process(block) != CLAP_PROCESS_ERROR, "the plug-in failed to process a block");
        for (std::uint32_t frame = 0; frame < blockFrames; ++frame) {
            for (const float sample : {block.left[frame], block.right[frame]}) {
                // Clamping comes first, since a sample above 1 would not fit into 16 bits. Full
                // scale becomes 32767 or -32767.
                samples.push_back(
                    static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0F, 1.0F) * 32767)));
            }
        }
    }
    instance.stop();
    // One sample other than zero is enough to pass.
    require(std::ranges::any_of(samples, [](std::int16_t sample) { return sample != 0; }),
            "the phrase came out silent");
    return samples;
}

void writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream file(path, std::ios::binary);
    // Writes the words in the machine's byte order, which on Windows is the little-endian order
    // that WAV requires.
    const auto put = [&file](std::initializer_list<std::uint32_t> words) {
        file.write(reinterpret_cast<const char*>(words.begin()),
                   static_cast<std::streamsize>(4 * words.size()));
    };
    constexpr std::uint32_t pcm = 1;
    constexpr std::uint32_t channels = 2;
    constexpr std::uint32_t bitsPerSample = 16;
    constexpr std::uint32_t frameBytes = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(samples[0]));

    file << "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36, plus the samples.
    put({36 + dataBytes});
    file << "WAVEfmt ";
    // Pairs of 16-bit fields share a word, the earlier field in the low half: format 1 with 2
    // channels, then 4 bytes per frame with 16 bits per sample. The byte rate is 48000 * 4 =
    // 192000.
    put({16, pcm | channels << 16, sampleRate, sampleRate * frameBytes, frameBytes | bitsPerSample << 16});
    file << "data";
    put({dataBytes});
    file.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // Closing flushes what is still buffered, so the check after it also catches a failure of that
    // last write.
    file.close();
    require(file.good(), "the WAV file could not be written");
}

void run(const std::filesystem::path& modulePath, const std::filesystem::path& wavPath) {
    // Locals are destroyed in reverse order, so both instances go before the host and the module
    // they were made from.
    const ModuleFile module(modulePath);
    Host host;
    Instance instance(module.entry(), host);
    std::printf("Loaded %s by %s\n", instance.plugin->desc->name, instance.plugin->desc->vendor);
    require(instance.init(), "the plug-in could not start its engine; its log says why");

    const std::vector<Preset> presets = findPresets(module.entry());
    require(!presets.empty(), "there are no presets");
    std::printf("\nPresets:\n");
    for (const Preset& preset : presets) {
        std::printf("  %-12s %s (%s)\n", preset.name.c_str(), preset.description.c_str(),
                    preset.creator.c_str());
    }
    listParameters(instance);

    // The last preset found is the one played; the check above ensures that there is one.
    const Preset& preset = presets.back();
    require(instance.loadPreset(CLAP_PRESET_DISCOVERY_LOCATION_FILE, preset.location.c_str()),
            "the preset " + preset.name + " did not load");
    std::printf("\nLoaded the preset %s\n", preset.name.c_str());

    const std::vector<std::int16_t> samples = playPhrase(instance);
    writeWav(wavPath, samples);
    // Two samples make a frame, hence the division by 2.
    std::printf("Played a phrase of %.1f seconds\n", static_cast<double>(samples.size()) / 2 / sampleRate);

    const auto state = instance.saveState();
    require(state.has_value(), "the state was not saved");
    const Instance second(module.entry(), host);
    // Saving again from the second instance must give the same bytes, which shows that loading
    // lost nothing the state contains.
    require(second.init() && second.loadState(*state) && second.saveState() == state,
            "the state did not restore a second instance");
    std::printf("Saved %zu bytes of state and restored them in a second instance\n", state->size());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        // The program's own name counts as the first argument.
        require(argc == 3, "usage: qrva_demo MODULE.clap OUTPUT.wav");
        run(argv[1], argv[2]);
        return 0;
    } catch (const std::exception& error) {
        // Flushing first keeps the listing ahead of the error when both streams go to the same
        // place.
        std::fflush(stdout);
        std::fprintf(stderr, "The demo failed: %s\n", error.what());
        return 1;
    }
}
