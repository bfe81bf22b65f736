#pragma once

#include "support/product_info.h"

#include <cstdint>
#include <string>

// Where the installer put the engine and the content. Every call reads the registry afresh.

// Selects the 64-bit registry view when the process runs under WOW64.
void addWow64RegistryFlag(std::uint32_t& accessMask);

// The content folder with '/' as its separator, or an empty text.
std::u16string readBaseDir(const ProductInfo* productInfo);

// The engine library's path as it is stored. A missing value is shown to the user and gives an empty text.
std::u16string readEnginePath(bool olderEngineKind);

std::string engineBundleId(const ProductInfo* productInfo);

// This product's folder of factory presets, or an empty text when it is not a directory.
std::u16string findPresetsFolder();
