# Compiles for ARM Windows with Clang, against the headers of Debian's x64 MinGW-w64. Debian 12 has no runtime for
# these targets, so nothing can be linked. CMAKE_CXX_COMPILER_TARGET chooses ARM64 or ARM64EC.
set(QRVA_COMPILE_ONLY ON)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

execute_process(COMMAND x86_64-w64-mingw32-g++-posix -print-file-name=include/c++
                OUTPUT_VARIABLE library_headers OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(CMAKE_CXX_FLAGS_INIT
    "-nostdlibinc -isystem ${library_headers} -isystem ${library_headers}/x86_64-w64-mingw32 \
-idirafter /usr/x86_64-w64-mingw32/include")

# These headers are older than ARM64EC, and would take it for x64.
if(CMAKE_CXX_COMPILER_TARGET MATCHES "^arm64ec")
    string(APPEND CMAKE_CXX_FLAGS_INIT " -U__x86_64__ -U__x86_64 -U__amd64__ -U__amd64 -D__aarch64__")
endif()
