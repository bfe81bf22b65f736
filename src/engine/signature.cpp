#include "engine/signature.h"

#include "build_settings.h"
#include "platform/system.h"
#include "platform/trust.h"
#include "support/number_text.h"

#include <algorithm>
#include <string_view>

namespace {

// The installer library's code is shown only XORed with this.
constexpr std::uint32_t displayMask = 0x5A17C3E9;

enum TrustResult : std::uint32_t {
    trusted = 0,
    cryptFileError = 0x80092003,
    cryptSecuritySettings = 0x80092026,
    badDigest = 0x80096010,
    providerUnknown = 0x800B0001,
    subjectFormUnknown = 0x800B0003,
    subjectNotTrusted = 0x800B0004,
    noSignature = 0x800B0100,
    certificateExpired = 0x800B0101,
    chainIncomplete = 0x800B010A,
    explicitDistrust = 0x800B0111,
};

std::u16string widen(std::string_view ascii) {
    return {ascii.begin(), ascii.end()};
}

// Windows holds a serial least significant byte first; the pinned ones are in reading order.
bool isPinned(const std::vector<std::uint8_t>& serial) noexcept {
    return std::ranges::any_of(settings::signerSerials, [&serial](const auto& pinned) {
        return std::equal(pinned.rbegin(), pinned.rend(), serial.begin(), serial.end());
    });
}

// Empty for a pinned signer.
std::u16string signerError(const platform::Signer& signer) {
    if (signer.result != 0) {
        constexpr NumberStyle eightDigits{.base = 16, .width = 8, .fill = '0', .upperCase = true};
        return u"0x" + widen(NumberText(signer.result ^ displayMask, eightDigits));
    }
    if (signer.serial.size() != settings::signerSerials.front().size()) {
        return u"2";
    }
    return isPinned(signer.serial) ? u"" : u"3";
}

std::u16string describe(platform::TrustVerdict verdict, const std::u16string& quotedPath) {
    switch (verdict.result) {
    case trusted:
        return u"The file " + quotedPath + u" is signed and the signature was verified.\n";
    case noSignature:
        if (verdict.lastError == noSignature || verdict.lastError == subjectFormUnknown ||
            verdict.lastError == providerUnknown) {
            return u"The file " + quotedPath + u" is not signed.\n";
        }
        return u"An unknown error occurred trying to verify the signature of the " + quotedPath + u" file.\n";
    case cryptFileError:
        return u"CRYPT_E_SECURITY_SETTINGS - An error occurred while reading or writing to a file\n";
    case cryptSecuritySettings:
        return u"CRYPT_E_SECURITY_SETTINGS - The hash representing the subject or the publisher wasn't "
               u"explicitly trusted by the admin and admin policy has disabled user trust. No signature, "
               u"publisher or timestamp errors.\n";
    case badDigest:
        return u"The digital signature of " + quotedPath + u" did not verify\n";
    case subjectNotTrusted:
        return u"The signature is present, but not trusted.\n";
    case explicitDistrust:
        return u"The signature is present, but specifically disallowed.\n";
    case certificateExpired:
        return u"Your machine needs new certificates. Please run windows update\n";
    case chainIncomplete:
        return u"Please connect to the internet to update your certificates\n";
    default:
        return u"Error is: 0x" + widen(NumberText(verdict.result, {.base = 16})) + u".\n";
    }
}

} // namespace

bool verifyEngineSignature(const std::u16string& path, const std::u16string& shownPath,
                           std::u16string& message) {
    const auto version = platform::windowsVersionExtended();
    if (!version) {
        message = u"GetVersionEx failed";
        return false;
    }

    const std::u16string quotedPath = u'"' + shownPath + u'"';
    if (const std::u16string error = signerError(platform::findSigner(path.c_str())); !error.empty()) {
        message = quotedPath + u" signature error " + error + u'\n';
        return false;
    }

    const platform::TrustVerdict verdict = platform::verifyTrust(path.c_str());
    if (version->major < 6 && (verdict.result == certificateExpired || verdict.result == chainIncomplete)) {
        return true;
    }
    message = describe(verdict, quotedPath);
    return verdict.result == trusted;
}
