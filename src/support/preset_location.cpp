#include "support/preset_location.h"

#include "support/installation.h"
#include "support/text.h"

#include <string_view>

namespace {

constexpr auto nowhere = std::string_view::npos;
constexpr std::string_view bundlePrefix = "com.";

// Wraps around beyond 32 bits.
std::uint32_t leadingNumber(std::string_view text) noexcept {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < text.size() && isAsciiDigit(text[i]); ++i) {
        number = number * 10 + static_cast<std::uint32_t>(text[i] - '0');
    }
    return number;
}

bool isAsciiLetterOrDigit(char c) noexcept {
    return isAsciiDigit(c) || (toAsciiUpper(c) >= 'A' && toAsciiUpper(c) <= 'Z');
}

// Any folder above the bundle may hold "com." ("Telecom.Inc"), or even be named after the bundle, so the
// surest sign is looked for first.
std::size_t findBundleFolder(std::string_view location) {
    const std::string folder = engineBundleId(&g_productInfo) + '/';
    for (const std::string_view parent : {"/Presets/", "/"}) {
        if (const auto found = location.find(std::string(parent) + folder); found != nowhere) {
            return found + parent.size();
        }
    }
    return location.find(bundlePrefix);
}

bool splitAtBundle(std::string_view text, std::size_t bundleStart, std::string& bundleId,
                   std::string& presetName) {
    const std::size_t slash = text.find('/', bundleStart);
    if (slash == nowhere) {
        return false;
    }
    bundleId = text.substr(bundleStart, slash - bundleStart);
    presetName = text.substr(slash + 1);
    return true;
}

} // namespace

bool parsePresetLocation(const char* location, std::string& bundleId, std::string& presetName,
                         std::uint32_t& numericId, bool cutExtension) {
    if (location == nullptr) {
        return false;
    }
    if (isAsciiLetterOrDigit(*location)) {
        numericId = leadingNumber(location);
    }
    if (!splitAtBundle(location, findBundleFolder(location), bundleId, presetName)) {
        return false;
    }
    // A '.' in a folder's name starts no extension.
    const std::size_t last = presetName.find_last_of("./");
    if (cutExtension && last != nowhere && presetName[last] == '.') {
        presetName.erase(last);
    }
    return true;
}

bool parsePresetLoadKey(const char* loadKey, std::string& bundleId, std::string& presetName,
                        std::uint32_t& productId) {
    if (loadKey == nullptr) {
        return false;
    }
    const std::string_view key = loadKey;
    productId = leadingNumber(key);
    return splitAtBundle(key, key.find(bundlePrefix), bundleId, presetName);
}
