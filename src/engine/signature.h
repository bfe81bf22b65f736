#pragma once

#include <string>

// True when the file at `path` is signed by one of the pinned certificates and Windows verifies that
// signature. `message` tells the outcome and calls the file `shownPath`. It stays as it is in one case: when
// a Windows older than version 6 is forgiven its outdated certificates.
bool verifyEngineSignature(const std::u16string& path, const std::u16string& shownPath,
                           std::u16string& message);
