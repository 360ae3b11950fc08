# cmake/RunHostScript.cmake: runs the test host on one transcript (its steps are the script)
# with --check, so that the host itself holds its report to the transcript and prints its
# verdict; when the report differs, tools/golden.sh shows the whole difference as a diff.
#   cmake -DWINE_RUN=... -DGOLDEN=golden.sh -DHOST=Tamsel.exe -DPLUGIN=Tolvar.dll
#         -DTRANSCRIPT=x.transcript -DMAILBOX=dir -DOUT=x.out [-DSCRATCH=1]
#         [-DDIFFERS_UNDER_WINE=1] -P RunHostScript.cmake
# With TOLVAR_UPDATE_GOLDEN=1 in the environment the report's lines replace the transcript's
# expected lines (read the diff before committing it). With DIFFERS_UNDER_WINE the case holds
# what Windows does and Wine does not: the report must differ, so that a Wine that comes to
# do it shows here.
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
# Wine reaches the Unix tree through Z:. Its exit code is the check's (tools/host/Check.h): 0
# passed, 1 the report differs, 2 the watchdog ended the run, 3 bad usage or a bad script.
execute_process(
    COMMAND ${WINE_RUN} ${HOST} --plugin Z:${PLUGIN} --script Z:${TRANSCRIPT} --out Z:${OUT} --check Z:${MAILBOX}
    WORKING_DIRECTORY ${MAILBOX}
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE host_stdout
    ERROR_VARIABLE host_stderr)
string(STRIP "${host_stdout}" verdict)

if(DIFFERS_UNDER_WINE)
    if(exit_code EQUAL 0)
        message(FATAL_ERROR "${TRANSCRIPT} is known to differ under Wine, but passed: Wine now "
            "does what it holds, and the case can run as every other")
    elseif(NOT exit_code EQUAL 1)
        message(FATAL_ERROR "${TRANSCRIPT}: the host ended with exit code ${exit_code}, where the "
            "report should differ as under Wine it does\n${host_stdout}${host_stderr}")
    endif()
    message(STATUS "known to differ under Wine: ${verdict}")
    return()
endif()
if(exit_code EQUAL 0)
    return()
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "the host wrote no report (exit code ${exit_code})\n${host_stdout}${host_stderr}")
endif()
message("${verdict}")
execute_process(COMMAND sh ${GOLDEN} transcript ${TRANSCRIPT} ${OUT} RESULT_VARIABLE updated)
if(NOT updated EQUAL 0 OR NOT exit_code EQUAL 1)
    message(FATAL_ERROR "the host's check of ${TRANSCRIPT} failed (exit code ${exit_code})")
endif()
