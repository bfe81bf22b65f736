# Checks the cache settings and writes them into build_settings.h.
cmake_minimum_required(VERSION 3.25)

# The presets pin these. The stand-in engine is signed with the first, under a key that the build makes.
set(QRVA_DEVELOPMENT_SERIALS 515256412D4445562D303031 515256412D4445562D303032 515256412D4445562D303033)

block()
    string(REPEAT "[0-9A-Fa-f]" 24 serial_pattern)
    if(NOT QRVA_ENGINE_SIGNER_SERIALS MATCHES "^${serial_pattern};${serial_pattern};${serial_pattern}$")
        message(FATAL_ERROR
            "QRVA_ENGINE_SIGNER_SERIALS must be three 24-digit hexadecimal numbers separated by ';', as "
            "`openssl x509 -serial` prints them. It is: '${QRVA_ENGINE_SIGNER_SERIALS}'")
    endif()

    set(serial_rows "")
    set(uses_development_serials FALSE)
    foreach(serial IN LISTS QRVA_ENGINE_SIGNER_SERIALS)
        string(TOUPPER "${serial}" serial)
        if(serial IN_LIST QRVA_DEVELOPMENT_SERIALS)
            set(uses_development_serials TRUE)
        endif()
        if(serial MATCHES "^[89A-F]")
            message(WARNING "A certificate stores the serial ${serial} in 13 bytes, one for its sign. The module "
                            "accepts only serials of 12 bytes, so it will refuse that signer.")
        endif()
        string(REGEX REPLACE "(..)" "0x\\1, " bytes "${serial}")
        string(APPEND serial_rows "    {${bytes}},\n")
    endforeach()
    if(uses_development_serials)
        message(STATUS "Development serials are in use: this build accepts the stand-in engine and is not for "
                       "release. Set QRVA_ENGINE_SIGNER_SERIALS for a real engine.")
    endif()

    configure_file("${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in" "${CMAKE_BINARY_DIR}/generated/build_settings.h"
                   @ONLY)
endblock()
