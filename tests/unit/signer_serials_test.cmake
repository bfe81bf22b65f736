# Runs the settings script, given as SETTINGS, with good and bad serials.
cmake_minimum_required(VERSION 3.25)

function(expect serials succeeds pattern)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DQRVA_ENGINE_SIGNER_SERIALS=${serials}" -P "${SETTINGS}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(COMPARE EQUAL "${status}" 0 succeeded)
    if(NOT succeeded EQUAL succeeds OR NOT output MATCHES "${pattern}")
        message(SEND_ERROR "'${serials}' gave status ${status} and: ${output}")
    endif()
endfunction()

set(good 0123456789abcdefABCDEF01)
foreach(third "" ";" ";0123456789abcdefABCDEF0" ";${good}0" ";0x23456789abcdefABCDEF01" ";${good};${good}")
    expect("${good};${good}${third}" 0 "three 24-digit hexadecimal")
endforeach()
expect("${good};${good};515256412d4445562d303033" 1 "Development serials are in use")
expect("${good};${good};8123456789abcdefABCDEF01" 1 "Warning.*13")
expect("${good};${good};${good}" 1 "^$")

file(READ generated/build_settings.h header)
if(NOT header MATCHES "{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD, 0xEF, 0x01, }")
    message(SEND_ERROR "The serial is not in the header: ${header}")
endif()
