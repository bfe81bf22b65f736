#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>

// Adds to a text in somebody's buffer, which must not be empty. What does not fit is dropped. The buffer is
// untouched until the first call, and terminated after each.
class TextWriter {
public:
    explicit TextWriter(std::span<char> buffer) noexcept : rest(buffer) {}

    void append(std::string_view text) noexcept { advance(text.copy(rest.data(), rest.size() - 1)); }

    void fill(char c, std::size_t count) noexcept {
        const std::size_t fitting = std::min(count, rest.size() - 1);
        std::fill_n(rest.begin(), fitting, c);
        advance(fitting);
    }

private:
    void advance(std::size_t count) noexcept {
        rest = rest.subspan(count);
        rest.front() = '\0';
    }

    std::span<char> rest;
};
