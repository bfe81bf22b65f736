/*
 * Turns a parameter's value into the text that the host shows. formatParamValue() makes a
 * ValueWriter for a single call; its write() picks the form by the display kind, or by the value
 * type where the display kind says so. A kind without a form, or a list value without an item,
 * gives false.
 */
#include "clap/value_text.h"

#include "support/float_format.h"
#include "support/number_text.h"
#include "support/text.h"
#include "support/text_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Which steps are taken in single and which in double precision decides how values at a boundary read. A NaN
// fails every comparison and takes the last branch of its kind.

namespace {

constexpr float silentGain = 0.000001F;

// A NaN, or a result beyond 32 bits, gives the lowest integer on every processor.
template <std::floating_point Real>
std::int32_t halfUp(Real x) noexcept {
    // Halves go up, below zero too: 2.5 gives 3 and -2.5 gives -2.
    const double whole = std::floor(x + Real{0.5});
    // The range is checked first, because casting a value that does not fit is undefined.
    return whole >= -0x1p31 && whole < 0x1p31 ? static_cast<std::int32_t>(whole)
                                              : std::numeric_limits<std::int32_t>::min();
}

// Each method gives whether it wrote a text.
class ValueWriter {
public:
    ValueWriter(const EngineParamInfo& description, float value, std::span<char> buffer) noexcept
        : info(description), v(value), out(buffer) {}

    bool write() {
        switch (info.displayKind) {
        case ENGINE_DISPLAY_BY_VALUE_TYPE:
            return byValueType();
        case ENGINE_DISPLAY_OFFSET_THEN_SCALE:
            // The order matters: with value 0.5, offset 1 and scale 10 this shows 15, while
            // scaling first, as in the other kind, shows 6.
            return inEngineFormat((v + info.offValue) * info.displayScale);
        case ENGINE_DISPLAY_SWITCH_AT_HALF:
            return onOrOff(v < 0.5F);
        case ENGINE_DISPLAY_SWITCH_AT_ZERO:
            return onOrOff(v == 0);
        case ENGINE_DISPLAY_PAN:
            return pan();
        case ENGINE_DISPLAY_GAIN:
            return decibels(v, v == 1);
        case ENGINE_DISPLAY_SQUARED_GAIN:
            return decibels(v * v, v > 0.99999F);
        case ENGINE_DISPLAY_7_BIT:
            // 0.5 gives 63.5, which rounds to 64 and reads "064". The mask turns the lowest
            // integer, which stands for a NaN, into 0.
            return text(NumberText(halfUp(v * 127.0F) & 0x7F, {.width = 3, .fill = '0'}));
        case ENGINE_DISPLAY_14_BIT:
            // Covers -1 to 1, with 0 at 8192. Without the clamp, 1 would give 16384, which the
            // mask would turn into 0.
            return text(NumberText(halfUp(std::clamp(v * 8192.0F + 8192.0F, 0.0F, 16383.0F)) & 0x3FFF,
                                   {.width = 5, .fill = '0'}));
        case ENGINE_DISPLAY_NAMES:
            return oneOfTheNames();
        case ENGINE_DISPLAY_SWITCH_AT_OFF_VALUE:
            return onOrOff(v == info.offValue);
        case ENGINE_DISPLAY_SCALE_THEN_OFFSET:
            return inEngineFormat(v * info.displayScale + info.offValue);
        case ENGINE_DISPLAY_FIXED_TEXT:
            return text(displayText());
        default:
            return false;
        }
    }

private:
    std::string_view displayText() const noexcept {
        return info.displayText != nullptr ? info.displayText : "";
    }

    bool text(std::string_view whole) noexcept {
        out.append(whole);
        return true;
    }

    bool onOrOff(bool isOff) noexcept { return text(isOff ? "Off" : "On"); }

    bool plainNumber() noexcept { return formatFloat(out, "%f", v); }

    bool inEngineFormat(float shown) noexcept {
        // The display text serves as the format. Without one, or when formatting fails, the bare
        // number is shown.
        return (info.displayText != nullptr && formatFloat(out, displayText(), shown)) || plainNumber();
    }

    bool byValueType() {
        switch (info.valueType) {
        case ENGINE_VALUE_CONTINUOUS:
        case ENGINE_VALUE_CONTINUOUS_4:
        case ENGINE_VALUE_CONTINUOUS_5:
            return plainNumber();
        case ENGINE_VALUE_STEPPED:
            // The sum is taken in double: the largest float below 0.5 gives 0 here, but in single
            // precision it would round up to 1.
            return text(NumberText(halfUp<double>(v)));
        case ENGINE_VALUE_TOGGLE:
            return text(v == 0 ? "False" : "True");
        case ENGINE_VALUE_LIST:
            return listItem();
        default:
            return false;
        }
    }

    bool listItem() {
        const char* const names = info.itemNames;
        if (names == nullptr) {
            return false;
        }
        const auto items = splitString(names, "|");
        const std::int32_t index = halfUp<double>(v);
        // An index outside the list gives no text, rather than the nearest item.
        return index >= 0 && index < std::ssize(items) && text(items[static_cast<std::size_t>(index)]);
    }

    bool oneOfTheNames() {
        const auto names = splitString(displayText(), "|");
        // Fewer than two names offer no choice, so the number is shown.
        if (names.size() < 2) {
            return plainNumber();
        }
        // Spreads 0 to 1 over the names: with four, 0.5 gives index 2, and 1 gives 4, which is cut
        // to 3 below. Negative results become 0 before the cast, which would make them huge.
        const auto index =
            static_cast<std::size_t>(std::max(halfUp(static_cast<float>(names.size()) * v), 0));
        return text(names[std::min(index, names.size() - 1)]);
    }

    bool pan() noexcept {
        // The distance from the centre: 0.25 gives 50 on the left, 0.75 gives 50 on the right.
        // From 0.49 to 0.51 the text is "C".
        const double percent = std::abs((v - 0.5) * 200.0);
        if (v < 0.49F) {
            return formatFloat(out, "%3.f%% L", percent);
        }
        return v > 0.51F ? formatFloat(out, "%3.f%% R", percent) : text("C");
    }

    bool decibels(float gain, bool isUnity) noexcept {
        // Tests the value, not the gain, so a squared gain at 0.00001 still shows -200 dB. Zero
        // and negative values end here and never reach the logarithm.
        if (v < silentGain) {
            return text("-oo dB");
        }
        return isUnity ? text("0 dB") : formatFloat(out, "%+3.f dB", 20.0 * std::log10(gain));
    }

    const EngineParamInfo& info;
    const float v;
    TextWriter out;
};

} // namespace

bool formatParamValue(const EngineParamInfo& info, char* buffer, float v, std::size_t capacity) {
    return buffer != nullptr && capacity != 0 && ValueWriter(info, v, {buffer, capacity}).write();
}
