#include "support/float_format.h"

#include "support/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr auto nowhere = std::string_view::npos;
constexpr int defaultPrecision = 6;
// Beyond this many places, every digit of a double is zero.
constexpr int exactPrecision = 1074;

struct Conversion {
    bool has(char flag) const noexcept { return flags.find(flag) != nowhere; }

    std::string_view flags;
    int width = 0;
    std::optional<int> precision;
    // 'A', 'E', 'F' or 'G'.
    char style = 'F';
    bool upperCase = false;
};

bool take(std::string_view& text, char c) noexcept {
    const bool found = text.starts_with(c);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

std::string_view takeAnyOf(std::string_view& text, std::string_view characters) noexcept {
    const std::string_view taken = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

// No digits count as 0. False for a number beyond an int.
bool takeNumber(std::string_view& text, int& number) noexcept {
    const std::string_view digits = takeAnyOf(text, "0123456789");
    number = 0;
    return digits.empty() ||
           std::from_chars(digits.data(), digits.data() + digits.size(), number).ec == std::errc{};
}

// `text` starts behind the '%'.
std::optional<Conversion> takeConversion(std::string_view& text) noexcept {
    Conversion conversion;
    conversion.flags = takeAnyOf(text, "-+ #0");
    if (!takeNumber(text, conversion.width) ||
        (take(text, '.') && !takeNumber(text, conversion.precision.emplace()))) {
        return std::nullopt;
    }
    take(text, 'l');
    if (text.find_first_of("aAeEfFgG") != 0) {
        return std::nullopt;
    }
    conversion.style = toAsciiUpper(text.front());
    conversion.upperCase = conversion.style == text.front();
    text.remove_prefix(1);
    return conversion;
}

// The text of a number that is not negative, in the pieces that it is written in.
class Magnitude {
public:
    Magnitude(double value, const Conversion& conversion) noexcept {
        if (!std::isfinite(value)) {
            length = std::string_view(std::isnan(value) ? "nan" : "inf").copy(text.data(), text.size());
            exponentStart = length;
        } else {
            render(value, conversion);
            needsPoint = conversion.has('#') && view().find('.') == nowhere;
        }
        if (conversion.upperCase) {
            std::transform(text.data(), text.data() + length, text.data(), toAsciiUpper);
        }
    }

    std::size_t size() const noexcept { return length + (needsPoint ? 1 : 0) + extraZeros; }

    void writeTo(TextWriter& out) const noexcept {
        out.append(view().substr(0, exponentStart));
        out.append(needsPoint ? "." : "");
        out.fill('0', extraZeros);
        out.append(view().substr(exponentStart));
    }

private:
    std::string_view view() const noexcept { return {text.data(), length}; }

    void render(double value, const Conversion& conversion) noexcept {
        const int precision = conversion.precision.value_or(defaultPrecision);
        if (conversion.style == 'F') {
            renderPlaces(value, std::chars_format::fixed, precision);
        } else if (conversion.style == 'E') {
            renderPlaces(value, std::chars_format::scientific, precision);
        } else if (conversion.style == 'G') {
            renderSignificant(value, std::max(precision, 1), conversion.has('#'));
        } else if (conversion.precision) {
            renderPlaces(value, std::chars_format::hex, precision);
        } else {
            renderAs(value, std::chars_format::hex);
        }
    }

    void renderAs(double value, std::chars_format format, auto... precision) noexcept {
        const char* end =
            std::to_chars(text.data(), text.data() + text.size(), value, format, precision...).ptr;
        length = static_cast<std::size_t>(end - text.data());
        exponentStart = std::min(view().find(format == std::chars_format::hex ? 'p' : 'e'), length);
    }

    void renderPlaces(double value, std::chars_format format, std::int64_t places) noexcept {
        const std::int64_t exact = std::min<std::int64_t>(places, exactPrecision);
        renderAs(value, format, static_cast<int>(exact));
        extraZeros = static_cast<std::size_t>(places - exact);
    }

    void renderSignificant(double value, int digits, bool keepZeros) noexcept {
        if (!keepZeros) {
            renderAs(value, std::chars_format::general, std::min(digits, exactPrecision));
            return;
        }
        // The exponent after rounding chooses the notation.
        renderPlaces(value, std::chars_format::scientific, digits - 1);
        std::string_view exponentText = view().substr(exponentStart + 1);
        const bool isNegative = takeAnyOf(exponentText, "+-") == "-";
        int exponent = 0;
        takeNumber(exponentText, exponent);
        exponent = isNegative ? -exponent : exponent;
        if (exponent >= -4 && exponent < digits) {
            renderPlaces(value, std::chars_format::fixed, std::int64_t{digits} - 1 - exponent);
        }
    }

    // The largest double has 309 digits before the point.
    std::array<char, 320 + exactPrecision> text{};
    std::size_t length = 0;
    std::size_t exponentStart = 0;
    std::size_t extraZeros = 0;
    bool needsPoint = false;
};

std::string_view signOf(double value, const Conversion& conversion) noexcept {
    if (std::signbit(value) && !std::isnan(value)) {
        return "-";
    }
    return conversion.has('+') ? "+" : conversion.has(' ') ? " " : "";
}

void writeNumber(TextWriter& out, const Conversion& conversion, double value) noexcept {
    const std::string_view sign = signOf(value, conversion);
    const bool isHex = conversion.style == 'A' && std::isfinite(value);
    const std::string_view radix = !isHex ? "" : conversion.upperCase ? "0X" : "0x";
    const Magnitude magnitude(std::abs(value), conversion);

    const std::size_t size = sign.size() + radix.size() + magnitude.size();
    const std::size_t padding = std::max(static_cast<std::size_t>(conversion.width), size) - size;
    const bool padBehind = conversion.has('-');
    const bool padWithZeros = !padBehind && conversion.has('0') && std::isfinite(value);

    out.fill(' ', padBehind || padWithZeros ? 0 : padding);
    out.append(sign);
    out.append(radix);
    out.fill('0', padWithZeros ? padding : 0);
    magnitude.writeTo(out);
    out.fill(' ', padBehind ? padding : 0);
}

// Hands each piece of the format to one of the two functions. False at the first one that is not allowed.
bool walk(std::string_view format, auto&& onText, auto&& onConversion) noexcept {
    bool hasConversion = false;
    for (auto percent = format.find('%'); percent != nowhere; percent = format.find('%')) {
        onText(format.substr(0, percent));
        format.remove_prefix(percent + 1);
        if (take(format, '%')) {
            onText("%");
            continue;
        }
        const auto conversion = takeConversion(format);
        if (!conversion || hasConversion) {
            return false;
        }
        hasConversion = true;
        onConversion(*conversion);
    }
    onText(format);
    return true;
}

} // namespace

bool formatFloat(TextWriter& out, std::string_view format, double value) noexcept {
    const auto skip = [](const auto&) {};
    return walk(format, skip, skip) &&
           walk(
               format, [&](std::string_view text) { out.append(text); },
               [&](const Conversion& conversion) { writeNumber(out, conversion, value); });
}
