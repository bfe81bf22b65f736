#pragma once

#include <cstdint>
#include <string>

// Splits the path of a preset file, written with '/', into its bundle folder and the name below that. The
// bundle is the folder named as this product's bundle id; without one, it runs from the first "com." to the
// next '/'. A location that starts with a letter or a digit sets `numericId` to its leading number, or to 0.
// False for a null text or one without a bundle; the two texts then stay as they are.
bool parsePresetLocation(const char* location, std::string& bundleId, std::string& presetName,
                         std::uint32_t& numericId, bool cutExtension);

// Splits a load key, such as "7/com.maker.bank/Pads/Warm.ext", at its first "com.". The name keeps its
// extension, and `productId` is the leading number, or 0.
bool parsePresetLoadKey(const char* loadKey, std::string& bundleId, std::string& presetName,
                        std::uint32_t& productId);
