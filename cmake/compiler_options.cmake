# What holds for every target, and the warnings that the project's own targets take from qrva_warnings.

add_library(qrva_warnings INTERFACE)
set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")

# A fused multiply-add rounds differently, and x64 and ARM must agree on timings and value texts.
if(MSVC)
    add_compile_options(/fp:strict /utf-8 /permissive-)
    target_compile_options(qrva_warnings INTERFACE /W4 /WX /wd4996)
else()
    add_compile_options(-ffp-contract=off)
    target_compile_options(qrva_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Werror)
endif()

if(WIN32)
    add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)

    # Asked of the compiler, since ARM64EC passes for x64 in most other places.
    include(CheckCXXSourceCompiles)
    block()
        set(CMAKE_REQUIRED_INCLUDES "${PROJECT_SOURCE_DIR}/src")
        set(CMAKE_REQUIRED_QUIET ON)
        set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
        check_cxx_source_compiles("#include <platform/windows/target.h>\nstatic_assert(QRVA_TARGET_IS_ARM);"
                                  QRVA_TARGET_IS_ARM)
    endblock()
endif()

if(MINGW)
    # A host's process has none of MinGW's runtime libraries.
    add_link_options(-static)
endif()

if(QRVA_SANITIZERS)
    add_compile_options(-fsanitize=${QRVA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${QRVA_SANITIZERS})
endif()
