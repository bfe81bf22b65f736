#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct Signer {
    // The installer library's code; 0 when it found a signer.
    std::uint32_t result = 0;
    // The serial number of the signer's certificate, least significant byte first.
    std::vector<std::uint8_t> serial;
};

Signer findSigner(const char16_t* path);

struct TrustVerdict {
    std::uint32_t result = 0;
    // The thread's last error right after the verification.
    std::uint32_t lastError = 0;
};

// Authenticode verification, without a dialog and without the network.
TrustVerdict verifyTrust(const char16_t* path) noexcept;

} // namespace platform
