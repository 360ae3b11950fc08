# tests/wine/host/CheckVerdicts.cmake: the host's --check (tools/host/Check.h) on small
# transcripts, one a case: which lines are expected (all but comments, "#" first, and blank
# lines; a byte order mark and CR LF line ends as the steps are read), and the verdict and exit
# code for a report that matches, differs, begins with an expected line but goes on within it,
# stops short, goes on, is cut by the watchdog (even where every line it gave was expected) or
# comes from a bad script. The verdict is "passed" only for a run that ended with exit code 0
# with a report whose lines all equal the expected ones in full. The steps touch only the
# host's own fields, so no plug-in loads.
#   cmake -DWINE_RUN=tools/wine-run.sh -DHOST=Tamsel.exe -DFOLDER=dir -P CheckVerdicts.cmake
cmake_minimum_required(VERSION 3.16)
foreach(var WINE_RUN HOST FOLDER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckVerdicts.cmake needs -D${var}=...")
    endif()
endforeach()
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})

string(ASCII 239 187 191 bom)
set(steps "> setfield to abc\n> fields\n")
set(fields "fields: to=\"abc\" cc=\"\" writes=0/0")

# check(NAME TRANSCRIPT EXIT VERDICT [OPTION...]): the host on TRANSCRIPT must end with EXIT
# and print VERDICT as its last line.
set(failures "")
function(check name transcript exit verdict)
    set(file ${FOLDER}/${name}.transcript)
    file(WRITE ${file} "${transcript}")
    execute_process(
        COMMAND ${WINE_RUN} ${HOST} --script Z:${file} --out Z:${FOLDER}/${name}.out --check ${ARGN} Z:${FOLDER}
        WORKING_DIRECTORY ${FOLDER}
        RESULT_VARIABLE got_exit
        OUTPUT_VARIABLE got_stdout)
    string(STRIP "${got_stdout}" got_stdout)
    string(REGEX REPLACE "^.*\n" "" got_verdict "${got_stdout}")
    if(NOT got_exit STREQUAL exit OR NOT got_verdict STREQUAL verdict)
        string(APPEND failures "\n${name}: exit ${got_exit}, not ${exit}; verdict\n  ${got_verdict}\nnot\n  ${verdict}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

check(matches "# a comment\n${steps}${fields}\n" 0 "passed")
check(matches_bom_crlf_blank_lines
    "${bom}# a comment\r\n\r\n \t \r\n> setfield to abc\r\n# between\r\n> fields\r\n${fields}\r\n\r\n" 0 "passed")
check(differs "${steps}fields: to=\"abd\" cc=\"\" writes=0/0\n" 1
    "failed at line 3: expected \"fields: to=\"abd\" cc=\"\" writes=0/0\", got \"${fields}\"")
# A comment starts at the line's first character; a line of blanks and tabs alone is blank.
check(indented_hash "${steps} # not a comment\n${fields}\n" 1
    "failed at line 3: expected \" # not a comment\", got \"${fields}\"")
# A line is expected in full: the report's line only beginning with it differs.
check(begins_with "${steps}fields: to=\"abc\"\n" 1
    "failed at line 3: expected \"fields: to=\"abc\"\", got \"${fields}\"")
check(stops_short "${steps}${fields}\nfields: more\n" 1
    "failed at line 4: expected \"fields: more\", got the end of the report")
check(goes_on "# a comment\n${steps}# no line for fields\n" 1
    "failed after line 4, the last: expected the end of the report, got \"${fields}\"")
check(watchdog "> wait-dialog\n" 2
    "failed (exit code 2) after line 1, the last: expected the end of the report, got \"watchdog: line 1 did not complete: wait-dialog\""
    --watchdog 300)
# A run the watchdog ended has failed, even when every line it reported was expected.
check(watchdog_lines_match "> wait-dialog\nwatchdog: line 1 did not complete: wait-dialog\n" 2
    "failed (exit code 2): the report is as expected" --watchdog 300)
check(bad_script "> no-such-step\n" 3
    "failed (exit code 3) at line 1: expected \"> no-such-step\", got \"error: line 1: unknown step no-such-step\"")

if(failures)
    message(FATAL_ERROR "the host's verdicts:${failures}")
endif()
