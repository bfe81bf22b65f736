/*
 * Converts between UTF-8 and UTF-16 through one template, which picks its buffer by length and
 * hands the system's converter the text with its NUL, and splits text at a delimiter.
 */
#include "support/text.h"

#include "platform/text.h"

#include <array>

namespace {

constexpr std::size_t longestShortText = 1023;

// Converts a short text on the stack, a long one on the heap. A unit of the source becomes at most `Growth`
// units of the result.
template <typename To, std::size_t Growth, typename From, typename Converter>
std::basic_string<To> convert(const std::basic_string<From>& text, Converter converter, const To* shortError,
                              const To* longError) {
    if (text.empty()) {
        return {};
    }
    // The NUL is converted too, and ends the result when that is read from the buffer through a
    // plain pointer.
    const std::basic_string_view<From> terminated(text.c_str(),
                                                  std::char_traits<From>::length(text.c_str()) + 1);
    if (text.size() <= longestShortText) {
        std::array<To, (longestShortText + 1) * Growth> buffer;
        return converter(terminated, buffer) != 0 ? buffer.data() : shortError;
    }
    // Room for the text and its NUL, rounded up to a multiple of 16: 1024 units give 1040.
    const std::size_t roundedSize = (text.size() + 2 + 15) / 16 * 16;
    std::vector<To> buffer(roundedSize * Growth);
    return converter(terminated, buffer) != 0 ? buffer.data() : longError;
}

} // namespace

std::string toUtf8(const std::u16string& text) {
    return convert<char, 4>(text, platform::convertToUtf8, "TRVSConv_ERROR1", "TRVSConv_ERROR2");
}

std::u16string toUtf16(const std::string& text) {
    return convert<char16_t, 1>(text, platform::convertToUtf16, u"TRVSConv_ERROR3", u"TRVSConv_ERROR4");
}

std::vector<std::string> splitString(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> items;
    // Each pass cuts an item and its delimiter off the front, so "a,,b" gives "a", "" and, after
    // the loop, "b".
    for (auto end = text.find(delimiter); end != std::string_view::npos; end = text.find(delimiter)) {
        items.emplace_back(text.substr(0, end));
        text.remove_prefix(end + delimiter.size());
    }
    items.emplace_back(text);
    return items;
}
