#pragma once

#include <cstdint>
#include <string>

// The SHA-256 digest (FIPS 180-4) of the bytes: "0x" and 64 lower-case hexadecimal digits.
std::string sha256Hex(const void* bytes, std::uint64_t count);
