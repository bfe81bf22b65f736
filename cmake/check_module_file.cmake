# Checks the file MODULE, which is the ARM64X module if IS_ARM64X and else the x64 one: its machine, and what
# each of its images imports and exports. With DISCARD, a file that fails is removed.
cmake_minimum_required(VERSION 3.25)

function(refuse)
    if(DISCARD)
        file(REMOVE "${MODULE}")
    endif()
    message(FATAL_ERROR "${MODULE} is refused: " ${ARGV})
endfunction()

function(check_image listing format runtime)
    string(REGEX MATCH "Format: [^\n]+" found "${listing}")
    if(NOT found STREQUAL "Format: ${format}")
        refuse("it has no ${format} image. ${found}")
    endif()

    string(REGEX MATCHALL "Import {\n +Name: [^\n]+" imports "${listing}")
    list(TRANSFORM imports REPLACE ".*Name: " "")
    string(TOLOWER "${imports}" foreign)
    list(FILTER foreign EXCLUDE REGEX "^(advapi32|crypt32|kernel32|msi|shell32|user32|winmm|wintrust|${runtime})\\.dll$")
    if(NOT imports OR foreign)
        list(JOIN imports " " imports)
        refuse("its ${format} image must import only what Windows ships, but imports: ${imports}")
    endif()

    string(REGEX MATCHALL "Export {\n[^\n]+\n +Name: [^\n]*" exports "${listing}")
    list(TRANSFORM exports REPLACE ".*Name: (.*)" "'\\1'")
    list(JOIN exports " " exports)
    if(NOT exports STREQUAL "'AI_AGENT_WARNING' 'clap_entry'")
        refuse("its ${format} image must export its two symbols and no more, but exports: ${exports}")
    endif()
endfunction()

execute_process(COMMAND llvm-readobj-22 --coff-imports --coff-exports --coff-tls-directory "${MODULE}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    refuse("llvm-readobj-22 could not read it: ${result}")
endif()

if(NOT IS_ARM64X)
    check_image("${listing}" COFF-x86-64 msvcrt)
    return()
endif()

# The listing of the ARM64EC image follows that of the native one.
if(NOT listing MATCHES "^(.*)\nHybridObject {(.*)$")
    refuse("it does not hold two images.")
endif()
set(universal_crt "api-ms-win-crt-[a-z]+-l1-1-0")
check_image("${CMAKE_MATCH_1}" COFF-ARM64X "${universal_crt}")
check_image("${CMAKE_MATCH_2}" COFF-ARM64EC "${universal_crt}")

# With one directory for both, the ARM64EC image never gets its index, though the native one runs well.
string(REGEX MATCHALL "AddressOfIndex: 0x[0-9A-F]+" indices "${listing}")
list(REMOVE_DUPLICATES indices)
list(LENGTH indices count)
if(NOT count EQUAL 2)
    refuse("each image must have a TLS directory of its own, but the file has ${count}.")
endif()
