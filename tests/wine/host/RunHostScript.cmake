# tests/wine/host/RunHostScript.cmake: runs the test host on one script and compares its report
# with the golden file, printing a diff when they differ.
#   cmake -DWINE_RUN=... -DHOST=Tamsel.exe -DPLUGIN=Tolvar.dll -DSCRIPT=x.script
#         -DEXPECTED=x.expected -DMAILBOX=dir -DOUT=x.out -P RunHostScript.cmake
# With TOLVAR_UPDATE_GOLDEN=1 in the environment the report replaces the golden file (read the
# diff before committing it).
cmake_minimum_required(VERSION 3.16)
foreach(var WINE_RUN HOST PLUGIN SCRIPT EXPECTED MAILBOX OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunHostScript.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE ${OUT})
# The host runs in the mailbox folder, as relative book paths are read from the current one.
# Wine reaches the Unix tree through Z:.
execute_process(
    COMMAND ${WINE_RUN} ${HOST} --plugin Z:${PLUGIN} --script Z:${SCRIPT} --out Z:${OUT} Z:${MAILBOX}
    WORKING_DIRECTORY ${MAILBOX}
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE host_stdout
    ERROR_VARIABLE host_stderr)

if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "the host wrote no report (exit code ${exit_code})\n${host_stdout}${host_stderr}")
endif()
file(READ ${OUT} actual)
set(expected "")
if(EXISTS ${EXPECTED})
    file(READ ${EXPECTED} expected)
endif()

if(NOT actual STREQUAL expected)
    if("$ENV{TOLVAR_UPDATE_GOLDEN}" STREQUAL "1")
        file(WRITE ${EXPECTED} "${actual}")
        message(STATUS "updated ${EXPECTED}")
    else()
        execute_process(COMMAND diff -u ${EXPECTED} ${OUT})
        message(FATAL_ERROR "the report differs from ${EXPECTED} (exit code ${exit_code})")
    endif()
endif()
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "the host ended with exit code ${exit_code}")
endif()
