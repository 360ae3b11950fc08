# cmake/RunHostScript.cmake: runs the test host on one transcript (its steps are the script)
# and checks the report against the transcript with tools/golden.sh, which prints a diff
# when they differ.
#   cmake -DWINE_RUN=... -DGOLDEN=golden.sh -DHOST=Tamsel.exe -DPLUGIN=Tolvar.dll
#         -DTRANSCRIPT=x.transcript -DMAILBOX=dir -DOUT=x.out -P RunHostScript.cmake
# With TOLVAR_UPDATE_GOLDEN=1 in the environment the report's lines replace the transcript's
# expected lines (read the diff before committing it).
cmake_minimum_required(VERSION 3.16)
foreach(var WINE_RUN GOLDEN HOST PLUGIN TRANSCRIPT MAILBOX OUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunHostScript.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE ${OUT})
if(SCRATCH)
    file(REMOVE_RECURSE ${MAILBOX})
    file(MAKE_DIRECTORY ${MAILBOX})
endif()
# The host runs in the mailbox folder, as relative book paths are read from the current one.
# Wine reaches the Unix tree through Z:.
execute_process(
    COMMAND ${WINE_RUN} ${HOST} --plugin Z:${PLUGIN} --script Z:${TRANSCRIPT} --out Z:${OUT} Z:${MAILBOX}
    WORKING_DIRECTORY ${MAILBOX}
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE host_stdout
    ERROR_VARIABLE host_stderr)

if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "the host wrote no report (exit code ${exit_code})\n${host_stdout}${host_stderr}")
endif()
execute_process(COMMAND sh ${GOLDEN} transcript ${TRANSCRIPT} ${OUT} RESULT_VARIABLE compared)
if(NOT compared EQUAL 0)
    message(FATAL_ERROR "the report differs from ${TRANSCRIPT} (exit code ${exit_code})")
endif()
if(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "the host ended with exit code ${exit_code}")
endif()
