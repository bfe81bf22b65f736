#include "platform/trust.h"

#include "platform/windows/win32.h"

#include <msi.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <memory>

namespace platform {
namespace {

// Older headers end WINTRUST_DATA before pSignatureSettings. This has room for that member with any of them.
struct TrustRequest {
    WINTRUST_DATA data;
    void* roomForSignatureSettings;
};
constexpr DWORD trustRequestSize = 88;
static_assert(sizeof(TrustRequest) >= trustRequestSize && sizeof(WINTRUST_FILE_INFO) == 32);

struct CertificateReleaser {
    void operator()(const CERT_CONTEXT* certificate) const noexcept {
        CertFreeCertificateContext(certificate);
    }
};

} // namespace

Signer findSigner(const char16_t* path) {
    const CERT_CONTEXT* context = nullptr;
    BYTE hash[4096]{};
    DWORD hashSize = sizeof(hash);
    // Ordinal 224 of msi.dll.
    const HRESULT result =
        MsiGetFileSignatureInformationW(wide(path), MSI_INVALID_HASH_IS_FATAL, &context, hash, &hashSize);
    const std::unique_ptr<const CERT_CONTEXT, CertificateReleaser> certificate(context);

    Signer signer;
    signer.result = static_cast<std::uint32_t>(result);
    if (result == S_OK && certificate) {
        const CRYPT_INTEGER_BLOB& serial = certificate->pCertInfo->SerialNumber;
        signer.serial.assign(serial.pbData, serial.pbData + serial.cbData);
    }
    return signer;
}

TrustVerdict verifyTrust(const char16_t* path) noexcept {
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = wide(path);

    TrustRequest request{};
    request.data.cbStruct = trustRequestSize;
    request.data.dwUIChoice = WTD_UI_NONE;
    request.data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    request.data.dwUnionChoice = WTD_CHOICE_FILE;
    request.data.pFile = &file;
    request.data.dwStateAction = WTD_STATEACTION_IGNORE;
    request.data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN | WTD_CACHE_ONLY_URL_RETRIEVAL;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const auto result = static_cast<std::uint32_t>(WinVerifyTrustEx(nullptr, &action, &request.data));
    return {.result = result, .lastError = GetLastError()};
}

} // namespace platform
