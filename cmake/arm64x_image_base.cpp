// MinGW's runtime needs __image_base__, and LLD defines that alias for the ARM64EC image only. A directive in
// a native object defines it for the native one.
asm(R"(
    .section .drectve, "yn"
    .ascii " -alternatename:__image_base__=__ImageBase"
    .text
)");
