#pragma once

#include "support/text.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <string_view>

struct NumberStyle {
    int base = 10;
    // The number is right-aligned in at least this many characters.
    std::size_t width = 0;
    char fill = ' ';
    bool upperCase = false;
};

// An integer as text, made without the heap and without the host's locale.
class NumberText {
public:
    template <std::integral Integer>
    explicit NumberText(Integer value, NumberStyle style = {}) noexcept {
        char digits[capacity];
        char* const end = std::to_chars(digits, std::end(digits), value, style.base).ptr;
        if (style.upperCase) {
            std::transform(digits, end, digits, toAsciiUpper);
        }
        const auto count = static_cast<std::size_t>(end - digits);
        length = std::clamp(style.width, count, capacity);
        std::copy(digits, end, std::fill_n(text, length - count, style.fill));
    }

    operator std::string_view() const noexcept { return {text, length}; }

private:
    static constexpr std::size_t capacity = 24;
    char text[capacity]{};
    std::size_t length = 0;
};
