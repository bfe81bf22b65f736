# Cross-builds ARM64 Windows code with Clang and what scripts/arm64x-tools has made. Every target is native ARM64;
# arm64x.cmake then gives the module its second image.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ARM64)
set(CMAKE_CXX_COMPILER clang++-22)
set(CMAKE_CXX_COMPILER_TARGET aarch64-w64-mingw32)
set(CMAKE_RC_COMPILER llvm-windres-22)

cmake_path(SET QRVA_ARM64X_TOOLS NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../build/arm64x-tools")
foreach(tool lld aarch64 arm64ec)
    if(NOT EXISTS "${QRVA_ARM64X_TOOLS}/${tool}/ready")
        message(FATAL_ERROR "The ARM64X toolchain is not there yet: scripts/arm64x makes it.")
    endif()
endforeach()

set(CMAKE_SYSROOT "${QRVA_ARM64X_TOOLS}/aarch64")
set(CMAKE_CXX_FLAGS_INIT -stdlib=libc++)
foreach(kind EXE MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-fuse-ld=lld \"--ld-path=${QRVA_ARM64X_TOOLS}/lld/ld.lld\" \
-rtlib=compiler-rt -unwindlib=libunwind \"-resource-dir=${CMAKE_SYSROOT}\"")
endforeach()
# CMake's own list names libraries that the runtime was built without.
set(CMAKE_CXX_STANDARD_LIBRARIES -lgdi32 CACHE STRING "Libraries linked by default")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
