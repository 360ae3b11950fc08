# cmake/HostScriptTest.cmake: the tests that run a transcript in the test host under Wine
# (tests/wine/host, tests/wine/dialog, tests/wine/badinput, tests/wine/res), each through the
# test kit (tests/wine/kit) as Windows runs it: the kit's own run-tests.cmd, on its own layout,
# unpacked once, so that every case runs once and the kit is run whole by them.
#
# A transcript's first line is its set-up, which ctest and the kit both take from there:
#   # set-up: mailbox NAME[; differs under Wine: WHY]
# NAME is the mailbox folder the case runs on, a copy of it: a folder of tests/fixtures, one
# the build makes (host_made_mailbox), or "scratch", an empty folder of the case's own (the
# transcript writes its own files). With "differs under Wine" the transcript holds what
# Windows does and Wine does not, for the reason WHY: here the report must differ
# (RunKitCase.cmake), and the kit's runner tells it apart from a failure under Wine.
#
# host_script_test(NAME TRANSCRIPT HOST_TARGET): the test NAME: the steps of the file TRANSCRIPT
# run in the host built by HOST_TARGET (tamsel, tamsel_lacking_first, ...); the report must be
# the transcript's expected lines.
#
# host_script_cases(PREFIX CASES_FOLDER [EXCEPT NAME...]): a test PREFIX_NAME in the complete
# host for every CASES_FOLDER/NAME.transcript but those named. A new case needs only its
# transcript (and a re-run of cmake, which the glob asks for itself).
#
# host_made_mailbox(FOLDER): a mailbox folder the build makes, which a set-up line names by
# FOLDER's name.
#
# Every case is recorded for the kit: the global property TOLVAR_HOST_CASES holds one entry a
# case, NAME|TRANSCRIPT|HOST_TARGET|MAILBOX_FOLDER or "scratch"|WHY it differs under Wine or "-".
set(HOST_CASE_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunKitCase.cmake)
# The host run straight on a transcript, with a plug-in of the caller's (tests/wine/dist).
set(HOST_SCRIPT_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunHostScript.cmake)
# The kit unpacked once for the cases (the test kit_unpacked), into a folder whose name has a
# blank and Japanese characters, as a user's Windows names folders; each case runs in a copy
# of it of hard links, in a folder of its own, as the runner writes its work\ and results.txt
# into the kit's folder.
set(HOST_KIT_FOLDER "テスト キット")
set(HOST_KIT_UNPACKED ${CMAKE_BINARY_DIR}/tests/wine/kit/unpacked)
set(HOST_KIT_CASES ${CMAKE_BINARY_DIR}/tests/wine/kit/cases)

function(host_made_mailbox folder)
    set_property(GLOBAL APPEND PROPERTY TOLVAR_MADE_MAILBOXES ${folder})
endfunction()

function(host_script_test name transcript host)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${transcript})
    file(READ ${transcript} head LIMIT 1000)
    string(REGEX MATCH "^[^\r\n]*" setup "${head}")
    if(NOT setup MATCHES "^# set-up: mailbox ([A-Za-z0-9_]+)(; differs under Wine: (.+))?$")
        message(FATAL_ERROR "${transcript}: the first line is no set-up line "
            "(\"# set-up: mailbox NAME[; differs under Wine: WHY]\"): ${setup}")
    endif()
    set(mailbox ${CMAKE_MATCH_1})
    set(why -)
    set(differs 0)
    if(CMAKE_MATCH_3)
        set(why "${CMAKE_MATCH_3}")
        set(differs 1)
    endif()
    if(NOT mailbox STREQUAL "scratch")
        get_property(made GLOBAL PROPERTY TOLVAR_MADE_MAILBOXES)
        set(folder "")
        foreach(candidate IN LISTS made)
            get_filename_component(made_name ${candidate} NAME)
            if(made_name STREQUAL mailbox)
                set(folder ${candidate})
            endif()
        endforeach()
        if(NOT folder)
            set(folder ${CMAKE_SOURCE_DIR}/tests/fixtures/${mailbox})
        endif()
        if(NOT IS_DIRECTORY ${folder})
            message(FATAL_ERROR "${transcript}: no mailbox ${mailbox} (tests/fixtures/${mailbox}, "
                "or one the build makes)")
        endif()
        set(mailbox ${folder})
    endif()
    get_filename_component(kit_folder ${HOST_KIT_UNPACKED}/${HOST_KIT_FOLDER} ABSOLUTE)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
        -DRUN_KIT=${CMAKE_SOURCE_DIR}/tests/wine/kit/run-kit.sh
        -DGOLDEN=${CMAKE_SOURCE_DIR}/tools/golden.sh
        "-DKIT=${kit_folder}/Tolvar-${PROJECT_VERSION}-tests"
        -DFOLDER=${HOST_KIT_CASES}/${name}
        -DNAME=${name}
        -DTRANSCRIPT=${transcript}
        -DDIFFERS_UNDER_WINE=${differs}
        -P ${HOST_CASE_RUNNER})
    set_tests_properties(${name} PROPERTIES TIMEOUT 180 FIXTURES_REQUIRED kit_unpacked)
    set_property(GLOBAL APPEND PROPERTY TOLVAR_HOST_CASES "${name}|${transcript}|${host}|${mailbox}|${why}")
endfunction()

function(host_script_cases prefix cases)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
    file(GLOB transcripts CONFIGURE_DEPENDS ${cases}/*.transcript)
    foreach(transcript IN LISTS transcripts)
        get_filename_component(name ${transcript} NAME_WE)
        if(NOT name IN_LIST arg_EXCEPT)
            host_script_test(${prefix}_${name} ${transcript} tamsel)
        endif()
    endforeach()
endfunction()
