// Parameter descriptions and values.

#include "fuzzing.h"

#include "support/float_format.h"

#include <cmath>
#include <cstring>

namespace {

// A format that the module accepts must read as with the C library.
void compareWithPrintf(const char* format, double value) {
    char ours[200] = "";
    TextWriter out(ours);
    // A rejected format must leave the buffer empty, without a half-written text.
    if (!formatFloat(out, format, value)) {
        REQUIRE(ours[0] == '\0');
        return;
    }
    // printf takes seconds over a huge width or precision.
    const std::string_view text = format;
    // The search needs a value to compare with, but the predicate ignores it and accepts a digit.
    // Five digits in a row skip the comparison, so "%.1234f" is compared and "%.12345f" is not.
    // NaN is skipped as C libraries may spell it differently.
    const auto isDigit = [](char c, int) { return c >= '0' && c <= '9'; };
    if (std::search_n(text.begin(), text.end(), 5, 0, isDigit) != text.end() || std::isnan(value)) {
        return;
    }
    // As large as ours, so that a text that is too long is cut at the same place in both.
    char theirs[200];
    std::snprintf(theirs, sizeof(theirs), format, value);
    REQUIRE(std::strcmp(ours, theirs) == 0);
}

} // namespace

void fuzz(FuzzedDataProvider& input) {
    // These own the texts that the description points to. They are declared before the plugin, so
    // they outlive it.
    const Text name(input);
    const Text itemNames(input);
    const Text displayText(input);
    const auto value = consumeBits<double>(input);

    auto description = consumeBits<EngineParamInfo>(input);
    if (input.ConsumeIntegralInRange(0, 7) != 7) {
        description.valueType = input.ConsumeIntegralInRange(0, 5);
        description.displayKind = input.ConsumeIntegralInRange(0, 12);
    }
    // The random bits also filled the pointers, so these must be replaced before they are read.
    description.name = name;
    description.itemNames = itemNames;
    description.displayText = displayText;

    const Plugin plugin(input.ConsumeBool() ? "Murmuron" : "fuzzer");
    const devkit::Instance& instance = plugin.instance;
    fake::Engine& engine = fake::engine();
    engine.takesNotes = false;
    engine.params[3] = description;
    engine.values[3] = static_cast<float>(value);

    if (clap_param_info_t info; instance.params().get_info(instance.plugin, 0, &info)) {
        REQUIRE(info.name[sizeof(info.name) - 1] == '\0' && info.module[sizeof(info.module) - 1] == '\0');
    }
    const double read = instance.value(3).value();
    // A toggle must read as exactly 0 or 1, whatever number the engine holds.
    REQUIRE(description.valueType != ENGINE_VALUE_TOGGLE || read == 0 || read == 1);

    const std::vector<char> untouched(input.ConsumeIntegralInRange(0U, 300U), '?');
    std::vector<char> buffer = untouched;
    const bool written = instance.params().value_to_text(instance.plugin, 3, value, buffer.data(),
                                                         static_cast<std::uint32_t>(buffer.size()));
    // Success needs a NUL within the buffer, and failure must leave it untouched. A buffer of size
    // 0 has no room for a NUL, so there the call must fail.
    REQUIRE(written ? std::ranges::count(buffer, '\0') > 0 : buffer == untouched);

    if (description.displayText != nullptr) {
        compareWithPrintf(displayText, value);
    }
}
