# tests/wine/host/HostScriptTest.cmake: host_script_test(NAME TRANSCRIPT HOST_TARGET
# MAILBOX_FOLDER), the test NAME: the steps of the file TRANSCRIPT run in the host built by
# HOST_TARGET (tamsel, tamsel_lacking_first, ...) on MAILBOX_FOLDER, in that folder; the report
# must be the transcript's expected lines. Included by tests/wine/host and tests/wine/dialog.
# With SCRATCH as a fifth argument the folder is made empty before each run (the transcript
# writes its own files).
set(HOST_SCRIPT_RUNNER ${CMAKE_CURRENT_LIST_DIR}/RunHostScript.cmake)

function(host_script_test name transcript host mailbox)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND}
        -DWINE_RUN=${CMAKE_SOURCE_DIR}/tools/wine-run.sh
        -DGOLDEN=${CMAKE_SOURCE_DIR}/tools/golden.sh
        -DHOST=$<TARGET_FILE:${host}>
        -DPLUGIN=$<TARGET_FILE:Tolvar>
        -DTRANSCRIPT=${transcript}
        -DMAILBOX=${mailbox}
        -DOUT=${CMAKE_CURRENT_BINARY_DIR}/${name}.out
        -DSCRATCH=$<BOOL:${ARGV4}>
        -P ${HOST_SCRIPT_RUNNER})
    set_tests_properties(${name} PROPERTIES TIMEOUT 180)
endfunction()
