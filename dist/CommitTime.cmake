# dist/CommitTime.cmake: OUT holds "SECONDS COMMIT", the time of the commit the build comes
# from (HEAD of the checkout in SOURCE) and its hash, or SOURCE_DATE_EPOCH and "-" when that is
# set. The package's entries and the guide's history are dated with it. OUT is written only
# when it changes, so that nothing made from it is made again for nothing.
#   cmake -DGIT=git -DSOURCE=. -DOUT=commit-time.txt -P CommitTime.cmake
cmake_minimum_required(VERSION 3.16)
set(commit -)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND ${GIT} -C ${SOURCE} log -1 --format=%ct%n%H
        OUTPUT_VARIABLE dated OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE asked)
    if(NOT asked EQUAL 0)
        message(FATAL_ERROR "${SOURCE} is no git checkout: set SOURCE_DATE_EPOCH to date the package")
    endif()
    string(REPLACE "\n" ";" dated "${dated}")
    list(GET dated 0 epoch)
    list(GET dated 1 commit)
endif()
if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "the package's date \"${epoch}\" is no count of seconds")
endif()
file(WRITE ${OUT}.new "${epoch} ${commit}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.new ${OUT})
file(REMOVE ${OUT}.new)
