# cmake/RunKitCase.cmake: one host case run as the test kit runs it on Windows: the kit's own
# run-tests.cmd, "run-tests.cmd NAME", under Wine (tests/wine/kit/run-kit.sh), in FOLDER, a
# copy of the unpacked kit KIT of hard links made afresh (the runner writes only results.txt,
# work\ and its probe, new files all, so the unpacked kit stays as it is). The case passes as
# the runner's results.txt says; when its report differs, tools/golden.sh shows the whole
# difference from the source's TRANSCRIPT as a diff (with TOLVAR_UPDATE_GOLDEN=1 in the
# environment the report's lines replace the transcript's expected lines: read the diff
# before committing it). With DIFFERS_UNDER_WINE the case holds what Windows does and Wine
# does not: the runner must count it known to differ, so that a Wine that comes to do it shows.
#   cmake -DRUN_KIT=run-kit.sh -DGOLDEN=golden.sh -DKIT=dir/Tolvar-1.0.0-tests -DFOLDER=dir
#         -DNAME=host_init_menu -DTRANSCRIPT=x.transcript [-DDIFFERS_UNDER_WINE=1]
#         -P RunKitCase.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var RUN_KIT GOLDEN KIT FOLDER NAME TRANSCRIPT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunKitCase.cmake needs -D${var}=...")
    endif()
endforeach()
get_filename_component(kit_name ${KIT} NAME)
get_filename_component(above ${KIT} DIRECTORY)
get_filename_component(above_name ${above} NAME)
if(NOT EXISTS ${KIT}/run-tests.cmd)
    message(FATAL_ERROR "no unpacked kit in ${KIT} (the test kit_unpacked makes it)")
endif()
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND cp -al ${above} ${FOLDER}/ RESULT_VARIABLE linked)
set(kit ${FOLDER}/${above_name}/${kit_name})
if(NOT linked EQUAL 0 OR NOT EXISTS ${kit}/run-tests.cmd)
    message(FATAL_ERROR "the kit could not be linked into ${FOLDER}")
endif()

execute_process(COMMAND ${RUN_KIT} ${kit} ${NAME}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE console ERROR_VARIABLE console)
if(NOT EXISTS ${kit}/results.txt)
    message(FATAL_ERROR "the kit wrote no results.txt (exit code ${exit_code})\n${console}")
endif()
file(STRINGS ${kit}/results.txt verdict REGEX "^${NAME}: ")
string(REPLACE "\r" "" verdict "${verdict}")

if(DIFFERS_UNDER_WINE)
    if(verdict STREQUAL "${NAME}: passed")
        message(FATAL_ERROR "${TRANSCRIPT} is known to differ under Wine, but passed: Wine now "
            "does what it holds, and the case can run as every other")
    elseif(NOT verdict MATCHES "^${NAME}: known to differ under Wine \\(" OR NOT exit_code EQUAL 0)
        message(FATAL_ERROR "${TRANSCRIPT} should differ as under Wine it does (exit code "
            "${exit_code})\n${verdict}\n${console}")
    endif()
    message(STATUS "${verdict}")
    return()
endif()
if(exit_code EQUAL 0 AND verdict STREQUAL "${NAME}: passed")
    return()
endif()
message("${verdict}")
set(report ${kit}/work/${NAME}/report.txt)
if(NOT EXISTS ${report})
    message(FATAL_ERROR "the host wrote no report (exit code ${exit_code})\n${console}")
endif()
# The report as the source's transcripts are, with LF.
file(READ ${report} text)
string(REPLACE "\r\n" "\n" text "${text}")
file(WRITE ${FOLDER}/${NAME}.out "${text}")
execute_process(COMMAND sh ${GOLDEN} transcript ${TRANSCRIPT} ${FOLDER}/${NAME}.out RESULT_VARIABLE updated)
if(NOT updated EQUAL 0 OR NOT verdict MATCHES "^${NAME}: failed (at|after) line ")
    message(FATAL_ERROR "the host's check of ${TRANSCRIPT} failed (exit code ${exit_code})")
endif()
