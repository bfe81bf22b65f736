# Builds and signs engine libraries for development. Each gets a throw-away key in the build folder.

find_program(QRVA_OPENSSL openssl)
find_program(QRVA_OSSLSIGNCODE osslsigncode)

# qrva_add_engine(<name> [SERIAL <hex>] [SOURCES <file>...] [LIBRARIES <target>...])
#
# The target <name> makes engines/<name>.dll, signed with SERIAL or else the first development serial.
# engines/<name>_unsigned.dll is the same library before that.
function(qrva_add_engine name)
    cmake_parse_arguments(PARSE_ARGV 1 engine "" "SERIAL" "SOURCES;LIBRARIES")
    if(NOT engine_SERIAL)
        list(GET QRVA_DEVELOPMENT_SERIALS 0 engine_SERIAL)
    endif()
    set(folder "${PROJECT_BINARY_DIR}/engines")

    add_library(${name}_unsigned MODULE ${engine_SOURCES})
    target_include_directories(${name}_unsigned PRIVATE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name}_unsigned PRIVATE qrva_warnings ${engine_LIBRARIES})
    target_link_options(${name}_unsigned PRIVATE -s)
    set_target_properties(${name}_unsigned PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY "${folder}")

    set(base "${folder}/${name}")
    add_custom_command(
        OUTPUT "${base}.key" "${base}.crt"
        COMMAND "${QRVA_OPENSSL}" genpkey -quiet -algorithm RSA -out "${base}.key"
        COMMAND "${QRVA_OPENSSL}" req -x509 -new -key "${base}.key" -out "${base}.crt" -days 3650
                -subj "/CN=QRVA development" -set_serial 0x${engine_SERIAL} -addext extendedKeyUsage=codeSigning
        VERBATIM
    )
    add_custom_command(
        OUTPUT "${base}.dll"
        DEPENDS ${name}_unsigned "${base}.key" "${base}.crt"
        COMMAND "${CMAKE_COMMAND}" -E rm -f "${base}.dll"
        COMMAND "${QRVA_OSSLSIGNCODE}" sign -h sha256 -certs "${base}.crt" -key "${base}.key"
                -in "$<TARGET_FILE:${name}_unsigned>" -out "${base}.dll"
        VERBATIM
    )
    add_custom_target(${name} ALL DEPENDS "${base}.dll")
endfunction()
