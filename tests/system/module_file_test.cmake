# Checks what the file MODULE imports and exports, as OBJDUMP lists it.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${listing}")
string(TOLOWER "${imports}" foreign)
list(FILTER foreign EXCLUDE REGEX ": (advapi32|crypt32|kernel32|msi|msvcrt|shell32|user32|winmm|wintrust)\\.dll$")
if(NOT imports OR foreign)
    message(SEND_ERROR "The module must import only what Windows ships, but imports: ${imports}")
endif()

string(REGEX MATCH "Name Pointer\\] Table\n(\t[^\n]+\n)+" table "${listing}")
string(REGEX MATCHALL "[A-Za-z_][^ \n]*\n" exports "${table}")
if(NOT exports STREQUAL "Table\n;AI_AGENT_WARNING\n;clap_entry\n")
    message(SEND_ERROR "The module must export its two symbols and no more, but exports: ${table}")
endif()
