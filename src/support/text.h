#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Both stop at the first NUL. When the system's conversion fails, they give one of the texts
// "TRVSConv_ERROR1" to "TRVSConv_ERROR4" in place of the result.
std::string toUtf8(const std::u16string& text);
std::u16string toUtf16(const std::string& text);

// The items between the delimiters, empty ones too: always at least one. The delimiter must not be empty.
std::vector<std::string> splitString(std::string_view text, std::string_view delimiter);

// The text in a fixed array: up to its first NUL, and never beyond the array.
template <typename Char, std::size_t Size>
constexpr std::basic_string_view<Char> textIn(const Char (&array)[Size]) noexcept {
    return {array, std::find(array, array + Size, Char{})};
}

// Fills a fixed array with as much of the text as fits before a NUL, and zeroes the rest.
template <std::size_t Size>
constexpr void copyText(char (&array)[Size], std::string_view text) noexcept {
    char* const end = std::copy_n(text.begin(), std::min(text.size(), Size - 1), array);
    std::fill(end, array + Size, '\0');
}

// False for a null text.
inline bool textEquals(const char* text, std::string_view expected) noexcept {
    return text != nullptr && text == expected;
}

template <typename Char>
std::basic_string<Char> withForwardSlashes(std::basic_string<Char> path) {
    std::replace(path.begin(), path.end(), Char{'\\'}, Char{'/'});
    return path;
}

// Unlike the C library's, these do not follow the host's locale.
constexpr bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

constexpr char toAsciiUpper(char c) noexcept {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
