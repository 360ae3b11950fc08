# tests/wine/kit/RunKit.cmake: the test kit unpacked into FOLDER, made afresh (its path has a
# blank and a Japanese name), and run under Wine as Windows would (run-kit.sh). MODE "all": run
# whole, every case and program must pass, but for the cases known to differ under Wine, which
# the runner counts apart. MODE "planted": a wrong expected line planted in one case and a
# program that fails put in place of another; run on those two, a case known to differ and a
# program that passes, the runner must report each as it is, in results.txt and its exit code.
# Either way a case runs on a copy of its mailbox: the kit's fixtures stay as the source has
# them.
#   cmake -DZIP=Tolvar-1.0.0-tests.zip -DFOLDER=dir -DRUN_KIT=run-kit.sh -DMODE=all|planted
#         -DSOURCE=top -P RunKit.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var ZIP FOLDER RUN_KIT MODE SOURCE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "RunKit.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${FOLDER} RESULT_VARIABLE unpacking)
get_filename_component(kit_name ${ZIP} NAME)
string(REGEX REPLACE "\\.zip$" "" kit_name ${kit_name})
set(kit ${FOLDER}/${kit_name})
if(NOT unpacking EQUAL 0 OR NOT EXISTS ${kit}/run-tests.cmd)
    message(FATAL_ERROR "${ZIP} did not unpack into ${kit}")
endif()

# The kit's list: every name, and those of the cases known to differ under Wine.
file(STRINGS ${kit}/tests.txt entries REGEX "^(case|program)\\|")
set(names "")
set(differing "")
foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 1 name)
    list(APPEND names ${name})
    if(entry MATCHES "^case\\|" AND NOT entry MATCHES "\\|-$")
        list(APPEND differing ${name})
    endif()
endforeach()
list(GET differing 0 a_differing_case)

set(arguments "")
if(MODE STREQUAL "planted")
    set(planted_case host_init_menu)
    set(planted_program wine_version)
    set(passing_program wine_codepage)
    set(arguments ${planted_case} ${a_differing_case} ${passing_program} ${planted_program})
    file(READ ${kit}/cases/host/init_menu.transcript transcript)
    string(REPLACE "\nload: loaded\n" "\nload: refused\n" planted "${transcript}")
    if(planted STREQUAL transcript)
        message(FATAL_ERROR "init_menu.transcript has no line \"load: loaded\" to plant on")
    endif()
    # The case writes a file into its mailbox folder, which must be its own copy.
    file(WRITE ${kit}/cases/host/init_menu.transcript "${planted}> write-file planted.txt x\n")
    # The host in place of the program: it takes no test's options and ends with exit code 3.
    configure_file(${kit}/hosts/tamsel/Tamsel.exe ${kit}/programs/tolvar_version_tests.exe COPYONLY)
endif()

string(TIMESTAMP started "%s")
execute_process(COMMAND ${RUN_KIT} ${kit} ${arguments}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE console ERROR_VARIABLE console)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
if(NOT EXISTS ${kit}/results.txt)
    message(FATAL_ERROR "the kit wrote no results.txt (exit code ${exit_code})\n${console}")
endif()
# (file(READ) gives its CR LF line ends as LF.)
file(READ ${kit}/results.txt results)
message("the kit ran in ${seconds} s, exit code ${exit_code}; results.txt:\n${results}")

set(problems "")
function(expect regex why)
    if(NOT results MATCHES "${regex}")
        set(problems "${problems}\n${why}" PARENT_SCOPE)
    endif()
endfunction()
expect("^Tolvar [0-9.]+ test kit\nWindows: Microsoft Windows [^\n]+\ncode page: [0-9?]+ \\(chcp\\), ANSI 932, OEM 932\nunder Wine: yes\n"
    "the header: the version of Windows, the code pages, Wine")

if(MODE STREQUAL "all")
    list(LENGTH names count)
    list(LENGTH differing differing_count)
    math(EXPR passing "${count} - ${differing_count}")
    foreach(name IN LISTS names)
        if(name IN_LIST differing)
            expect("\n${name}: known to differ under Wine \\([^)]+\\), failed at line [0-9]+: expected \"[^\n]*\", got [^\n]+\n"
                "${name}: known to differ under Wine, where it first differs")
        else()
            expect("\n${name}: passed\n" "${name}: passed")
        endif()
    endforeach()
    expect("\n${passing} passed, 0 failed, ${differing_count} known to differ under Wine\n$"
        "the count: ${passing} passed, 0 failed, ${differing_count} known to differ under Wine, last")
    if(NOT exit_code EQUAL 0)
        string(APPEND problems "\nthe runner's exit code: ${exit_code}, not 0")
    endif()
else()
    expect("\n${planted_case}: failed at line 5: expected \"load: refused\", got \"load: loaded\"\n"
        "${planted_case}: failed where the line was planted")
    expect("\n${a_differing_case}: known to differ under Wine \\("
        "${a_differing_case}: known to differ under Wine")
    expect("\n${passing_program}: passed\n" "${passing_program}: passed")
    expect("\n${planted_program}: failed \\(exit code 3\\), its output below\n"
        "${planted_program}: failed, with the exit code")
    expect("\n1 passed, 2 failed, 1 known to differ under Wine\n"
        "the count: 1 passed, 2 failed, 1 known to differ under Wine")
    expect("\n--- ${planted_case}: its report\n> load-library\nload: loaded\n"
        "after the list, the report of ${planted_case}")
    expect("\n--- ${planted_program}: its output\nusage: Tamsel.exe "
        "after the list, the output of ${planted_program}")
    string(REGEX MATCHALL "\n[a-z0-9_]+: (passed|failed|known)" lines "${results}")
    list(LENGTH lines line_count)
    if(NOT line_count EQUAL 4)
        string(APPEND problems "\n${line_count} entries ran, not the 4 named")
    endif()
    if(NOT exit_code EQUAL 1)
        string(APPEND problems "\nthe runner's exit code: ${exit_code}, not 1")
    endif()
endif()
file(GLOB_RECURSE kit_fixtures RELATIVE ${kit}/fixtures ${kit}/fixtures/*)
file(GLOB_RECURSE source_fixtures RELATIVE ${SOURCE}/tests/fixtures ${SOURCE}/tests/fixtures/*)
if(NOT kit_fixtures STREQUAL source_fixtures)
    string(APPEND problems "\nthe kit's fixtures are not the source's files any more")
endif()
foreach(file IN LISTS kit_fixtures)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${kit}/fixtures/${file}
        ${SOURCE}/tests/fixtures/${file} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        string(APPEND problems "\nthe kit's fixtures/${file} was changed")
    endif()
endforeach()
if(MODE STREQUAL "planted" AND NOT EXISTS ${kit}/work/${planted_case}/mailbox/planted.txt)
    string(APPEND problems "\n${planted_case} wrote no planted.txt into its own mailbox folder")
endif()
if(problems)
    message(FATAL_ERROR "the kit's run:${problems}\n\nthe runner's output:\n${console}")
endif()
