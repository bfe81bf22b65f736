#include "support/installation.h"

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "support/once.h"
#include "support/text.h"

#include <optional>

namespace {

constexpr std::uint32_t keyRead = 0x20019;
constexpr std::uint32_t keyWow64View64 = 0x100;

constinit Once wow64Test;
bool underWow64 = false;

bool isXpOrLater() noexcept {
    const auto version = platform::windowsVersion();
    return version && version->isNt && (version->major > 5 || (version->major == 5 && version->minor > 0));
}

std::optional<std::u16string> readMachineText(const char16_t* key, const char16_t* name) {
    std::uint32_t accessMask = keyRead;
    addWow64RegistryFlag(accessMask);
    char16_t buffer[260]{};
    const auto size = platform::queryMachineValue(key, name, accessMask, buffer);
    if (!size) {
        return std::nullopt;
    }
    // A stored text need not end in a NUL.
    return std::u16string(textIn(buffer).substr(0, *size / sizeof(char16_t)));
}

} // namespace

void addWow64RegistryFlag(std::uint32_t& accessMask) {
    wow64Test.run([] { underWow64 = isXpOrLater() && platform::isWow64Process(); });
    if (underWow64) {
        accessMask |= keyWow64View64;
    }
}

std::u16string readBaseDir(const ProductInfo* productInfo) {
    const std::u16string key =
        u"software\\" + toUtf16(productInfo->vendor) + u'\\' + toUtf16(productInfo->product);
    return withForwardSlashes(readMachineText(key.c_str(), u"base_dir").value_or(u""));
}

std::u16string readEnginePath(bool olderEngineKind) {
    const char16_t* key = olderEngineKind ? u"Software\\Trevik Sound Works, Inc\\Orlo"
                                          : u"Software\\Trevik Sound Works, Inc\\Velunta";
    const char16_t* name =
        platform::architecture() == platform::Architecture::X64 ? u"path_x64" : u"path_arm64x";
    if (auto path = readMachineText(key, name)) {
        return *path;
    }
    platform::showMessageBox(u"Can't find Velunta Engine install directory, please reinstall product",
                             u"Velunta Engine");
    return {};
}

std::string engineBundleId(const ProductInfo* productInfo) {
    return productInfo->engineKind == 0 ? "com.Trevik.Orlo"
                                        : std::string("com.Trevik.Velunta.") + productInfo->product;
}

std::u16string findPresetsFolder() {
    const std::u16string baseDir = readBaseDir(&g_productInfo);
    if (baseDir.empty()) {
        return {};
    }
    const std::u16string folder = baseDir + u"/Presets/" + toUtf16(engineBundleId(&g_productInfo));
    const auto status = platform::fileStatus(folder.c_str());
    return status && status->isDirectory ? folder : u"";
}
