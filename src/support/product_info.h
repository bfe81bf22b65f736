#pragma once

#include <cstdint>

// The identity of the product. Its texts are plain ASCII.
struct ProductInfo {
    // 0 is the older Orlo engine, anything else Velunta.
    std::uint32_t engineKind;
    std::uint32_t engineCode0;
    std::uint32_t engineCode1;
    char vendor[64];
    char product[64];
    // With both set, the log's name ends in "_Multi".
    std::uint8_t multiFlags[2];
};

inline constexpr ProductInfo g_productInfo{
    .engineKind = 1,
    .engineCode0 = 0,
    .engineCode1 = 2,
    .vendor = "Trevik Sound Works, Inc",
    .product = "quillwave QRVA",
    .multiFlags = {0, 0},
};

// The engine's number for the CLAP plug-in format.
inline constexpr std::uint16_t clapFormatCode = 64150;
