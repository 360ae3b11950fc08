# cmake/HostScriptTest.cmake: the tests that run a transcript in the test host under Wine
# (tests/wine/host, tests/wine/dialog, tests/wine/badinput, tests/wine/res).
#
# host_script_test(NAME TRANSCRIPT HOST_TARGET MAILBOX_FOLDER [SCRATCH] [DIFFERS_UNDER_WINE WHY]):
# the test NAME: the steps of the file TRANSCRIPT run in the host built by HOST_TARGET (tamsel,
# tamsel_lacking_first, ...) on MAILBOX_FOLDER, in that folder; the report must be the
# transcript's expected lines. With SCRATCH the folder is made empty before each run (the
# transcript writes its own files). With DIFFERS_UNDER_WINE the transcript holds what Windows
# does and Wine does not, for the reason WHY: here the report must differ (RunHostScript.cmake),
# and the test kit's runner tells it apart from a failure when it runs under Wine.
#
# host_script_cases(PREFIX CASES_FOLDER DEFAULT_MAILBOX [SCRATCH_ROOT]): a test PREFIX_NAME for
# every CASES_FOLDER/NAME.transcript, on the folder ${PREFIX}_MAILBOX_NAME names if the caller
# set it, else on DEFAULT_MAILBOX; with SCRATCH_ROOT each case on an empty folder
# SCRATCH_ROOT/NAME of its own instead, and without it a case whose ${PREFIX}_SCRATCH_NAME the
# caller set on that empty folder. A case whose ${PREFIX}_DIFFERS_UNDER_WINE_NAME the caller
# set, to why it differs, is DIFFERS_UNDER_WINE. A new case needs only its transcript (and a
# re-run of cmake, which the glob asks for itself).
#
# Every case is also recorded for the test kit (tests/wine/kit), which runs the same cases on
# Windows: the global property TOLVAR_HOST_CASES holds one entry a case,
# NAME|TRANSCRIPT|HOST_TARGET|MAILBOX_FOLDER or "scratch"|WHY it differs under Wine or "-".
set(HOST_SCRIPT_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunHostScript.cmake)

function(host_script_test name transcript host mailbox)
    cmake_parse_arguments(PARSE_ARGV 4 case "SCRATCH" "DIFFERS_UNDER_WINE" "")
    set(differs 0)
    set(why -)
    if(case_DIFFERS_UNDER_WINE)
        set(differs 1)
        set(why ${case_DIFFERS_UNDER_WINE})
    endif()
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
        -DWINE_RUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh
        -DGOLDEN=${CMAKE_SOURCE_DIR}/tools/golden.sh
        -DHOST=$<TARGET_FILE:${host}>
        -DPLUGIN=$<TARGET_FILE:Tolvar>
        -DTRANSCRIPT=${transcript}
        -DMAILBOX=${mailbox}
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.out
        -DSCRATCH=$<BOOL:${case_SCRATCH}>
        -DDIFFERS_UNDER_WINE=${differs}
        -P ${HOST_SCRIPT_RUNNER})
    set_tests_properties(${name} PROPERTIES TIMEOUT 180)
    set(folder ${mailbox})
    if(case_SCRATCH)
        set(folder scratch)
    endif()
    set_property(GLOBAL APPEND PROPERTY TOLVAR_HOST_CASES "${name}|${transcript}|${host}|${folder}|${why}")
endfunction()

function(host_script_cases prefix cases default_mailbox)
    file(GLOB transcripts CONFIGURE_DEPENDS ${cases}/*.transcript)
    foreach(transcript IN LISTS transcripts)
        get_filename_component(name ${transcript} NAME_WE)
        set(differs "")
        if(DEFINED ${prefix}_DIFFERS_UNDER_WINE_${name})
            set(differs DIFFERS_UNDER_WINE "${${prefix}_DIFFERS_UNDER_WINE_${name}}")
        endif()
        if(ARGC GREATER 3)
            host_script_test(${prefix}_${name} ${transcript} tamsel ${ARGV3}/${name} SCRATCH ${differs})
        elseif(DEFINED ${prefix}_SCRATCH_${name})
            host_script_test(${prefix}_${name} ${transcript} tamsel ${${prefix}_SCRATCH_${name}} SCRATCH ${differs})
        elseif(DEFINED ${prefix}_MAILBOX_${name})
            host_script_test(${prefix}_${name} ${transcript} tamsel ${${prefix}_MAILBOX_${name}} ${differs})
        else()
            host_script_test(${prefix}_${name} ${transcript} tamsel ${default_mailbox} ${differs})
        endif()
    endforeach()
endfunction()
