#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

// Adds to a text in somebody's buffer, which must not be empty. What does not fit is dropped. The buffer is
// untouched until the first call, and terminated after each.
class TextWriter {
public:
    constexpr explicit TextWriter(std::span<char> buffer) noexcept : rest(buffer) {}

    constexpr void append(std::string_view text) noexcept {
        advance(text.copy(rest.data(), rest.size() - 1));
    }

    constexpr void append(std::initializer_list<std::string_view> parts) noexcept {
        for (const std::string_view part : parts) {
            append(part);
        }
    }

    void fill(char c, std::size_t count) noexcept {
        const std::size_t fitting = std::min(count, rest.size() - 1);
        std::fill_n(rest.begin(), fitting, c);
        advance(fitting);
    }

private:
    constexpr void advance(std::size_t count) noexcept {
        rest = rest.subspan(count);
        rest.front() = '\0';
    }

    std::span<char> rest;
};
